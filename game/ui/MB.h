#pragma once

/// Message-box answers (and the buttons that give them).
enum class MB : int {
    INVALID = -1,
    YES = 0,
    NO = 1,
    OK = 2,
    CANCEL = 3,
    QUIT = 4,
    CONTINUE = 5,
    RETRY = 6,
    LATER = 7,
    RATE = 8,
    WATCH = 9,
    COUNT = 10
};

/// The answer's name as written in code ("OK", "INVALID").
const char* MBName(MB mb);

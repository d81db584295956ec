/*
 * Turns a message-box answer into a string literal, which lives as long as the program and must
 * not be freed.
 */
#include "game/ui/MB.h"

const char* MBName(MB mb) {
    switch (mb) {
        case MB::INVALID:
            return "INVALID";
        case MB::YES:
            return "YES";
        case MB::NO:
            return "NO";
        case MB::OK:
            return "OK";
        case MB::CANCEL:
            return "CANCEL";
        case MB::QUIT:
            return "QUIT";
        case MB::CONTINUE:
            return "CONTINUE";
        case MB::RETRY:
            return "RETRY";
        case MB::LATER:
            return "LATER";
        case MB::RATE:
            return "RATE";
        case MB::WATCH:
            return "WATCH";
        case MB::COUNT:
            return "COUNT";
    }
    // Reached by a number outside the enumerators, such as 11 cast to MB.
    return "INVALID";
}

/*
 * Cuts a plain label's text at line feeds into spans of one look; "a\n\nb" gives three, the middle
 * one empty.
 */
#include "engine/ui/TextGraphic.h"

std::vector<TextRun> TextGraphic::Runs() const {
    std::vector<TextRun> runs;
    TextRun cur{"", color, fontSize, -1, false};
    for (char ch : text) {
        if (ch == '\n') {
            cur.lineBreak = true;
            runs.push_back(cur);
            cur = TextRun{"", color, fontSize, -1, false};
        } else {
            cur.text += ch;
        }
    }
    if (!cur.text.empty()) runs.push_back(cur);
    return runs;
}

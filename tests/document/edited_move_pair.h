#pragma once

#include <string>

// Two texts whose one difference is an edited move: a header of 20 lines
// stays, and two pieces of code after it move to the top, with the lines
// between them edited on the way (oldEdit in the first text, newEdit in the
// second, each whole lines with their breaks); a tail of two lines closes
// both. Composite, the engine's blocks are ">3 +E >3 =20 <3 -E <3 =3".
struct EDITED_MOVE_PAIR
{
    std::string oldText;
    std::string newText;
};

inline EDITED_MOVE_PAIR EditedMovePair(const std::string& oldEdit, const std::string& newEdit)
{
    std::string head;
    for (int i = 0; i < 20; ++i)
        head += "header line " + std::to_string(i) + " stays where it was\n";
    const std::string piece1 = "def first():\n    return compute(alpha)\n    pass\n";
    const std::string piece2 = "def second():\n    return compute(beta)\n    pass\n";
    const std::string tail = "the tail\nof both files\n";
    return {head + piece1 + oldEdit + piece2 + tail, piece1 + newEdit + piece2 + head + tail};
}

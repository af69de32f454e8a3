#pragma once
// decoy: a header of ui/ that uses nothing of its layer, reached by civ/ through a link
inline int plainValue()
{
    return 1;
}

// The working data of one free-station run. The free-station program owns
// one and hands it to its dialogs; so far it is only what they are handed.
#pragma once

class FstDataC {
public:
    FstDataC() = default;

    bool isValid() const { return true; }
};

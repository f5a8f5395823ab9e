// An editor over a fixed text, for the field adgets' and the editors'
// tests: the field's accept reads what stands in it. Its buffers lie outside
// the object, so it fits the editor pool's chunk like the real editors; one
// exists at a time.
#pragma once

#include <string>

#include "lib_mmi/editor.h"

namespace support {

class FixedTextEdC : public EditorC {
public:
    static constexpr int MAXLEN = 56;

    explicit FixedTextEdC(const char* i_pText);

    // Made and made the active editor of the field, as the factory would
    // for the command; none when the editor pool or the start refused.
    static EditorC* begin(const char* i_pText, CommandC*& io_rpEdCmd, LeafEdAdgC* i_pField, int i_length);
    // The buffer as it stands, up to its first zero.
    static std::string text();

private:
    static char* buffer(const char* i_pText);
};

} // namespace support

// Fixture of the suites that edit with the numeric-keypad input method: the
// editing fixture with a UI package that holds the labels of the editing
// softkeys, which the input method shows while a field is edited. At the end
// the input method is released, no assertion is left unread and the package
// is dropped.
#pragma once

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "support/package_builder.h"

namespace edtest {

class KeypadEditorTest : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The package loaded at set-up; a fixture adds its dialogs to it.
    virtual support::PackageBuilder package() const;

    // The characters the keypad input method was last offered.
    static std::string allowed();
    // The characters offered with the cursor at i_pos.
    static std::string allowedAt(EditorC& io_ed, int i_pos);

    std::vector<std::uint8_t> m_package;
};

} // namespace edtest

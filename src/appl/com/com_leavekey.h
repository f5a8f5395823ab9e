// The keys from USER to MENU (the record keys and FNC among them): what would
// leave a dialog for another program or menu. Dialogs that must not be left
// refuse them, each with its own answer.
#pragma once

#include "lib_mmi/keyevt.h"

constexpr bool isLeavingKey(KeyEvtC::CodeT i_code)
{
    return i_code >= KeyEvtC::KC_USER && i_code <= KeyEvtC::KC_MENU;
}

// The page keys (19 and PAGE) and keys 30 and 33: the menus of numbered
// entries take them without acting.
constexpr bool isMenuQuietKey(KeyEvtC::CodeT i_code)
{
    return i_code == KeyEvtC::KC_AUX_19 || i_code == KeyEvtC::KC_PAGE || i_code == KeyEvtC::KC_AUX_30 ||
           i_code == KeyEvtC::KC_AUX_33;
}

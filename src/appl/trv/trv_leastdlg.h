// The dialogs of the traverse states whose own fields and handling are not
// built yet: each is made by the application, reaches the working state
// through it and holds the command of its type. ESC, FNC and USER go on to
// the application as in every traverse dialog.
#pragma once

#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_cmd.h"
#include "lib_mmi/widget.h"
#include "mmii/userappl.h"
#include "plat/debug.h"

// Each use expands to a complete dialog class and ends in a static_assert without its semicolon,
// so the use supplies it and a class that fails fitsDlgPool stops the build. CMD_TYPE is pasted
// after UserCmdC::, so pass the bare enumerator; #NAME turns the class name into the text
// getClassName returns. A null application leaves m_pTrvGlob null instead of being dereferenced,
// trips the assertion and makes isValid false. The destructor calls destroyView while the object
// is still of its own class, and deletes neither pointer. Keep // comments out of the body: the
// joined lines would become part of them.
#define TRV_LEAST_DLG(NAME, DIALOG, CMD_TYPE)                                                        \
    class NAME : public UserDialogAdgC {                                                             \
    public:                                                                                          \
        static constexpr IdT DIALOG_ID = DIALOG;                                                     \
        explicit NAME(TraverseApplC* i_pTrvAppl)                                                     \
            : UserDialogAdgC(DIALOG_ID), m_pTrvAppl(i_pTrvAppl),                                     \
              m_pTrvGlob(i_pTrvAppl != nullptr ? i_pTrvAppl->getTrvGlobal() : nullptr),              \
              m_cmdTrv(UserCmdC::CMD_TYPE, 0)                                                        \
        {                                                                                            \
            QUARLO_ASSERT(NULL != m_pTrvGlob);                                                       \
        }                                                                                            \
        ~NAME() override { destroyView(); }                                                          \
        bool isValid() const override                                                                \
        {                                                                                            \
            return DialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pTrvAppl;    \
        }                                                                                            \
        static const char* getClassName() { return #NAME; }                                          \
                                                                                                     \
    private:                                                                                         \
        TraverseApplC* m_pTrvAppl;                                                                   \
        TrvGlobalC* m_pTrvGlob;                                                                      \
        TrvCmdC m_cmdTrv;                                                                            \
    };                                                                                               \
    static_assert(fitsDlgPool<NAME>())

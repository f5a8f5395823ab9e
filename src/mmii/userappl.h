// Base of every field program. Applications come from the pool
// "UserApplicationC", which holds as many as the root's application stack;
// the root deletes them through their virtual destructor. Every program
// states in its header that it fits a chunk:
//
//   static_assert(fitsApplPool<MeasRecC>());
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "mmii/classpool.h"

class UserApplicationC : public ApplicationC {
public:
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 6;
    // Room in a chunk for the members of a program: the whole chunk of the
    // instrument's 32-bit layout once more.
    static constexpr std::size_t DERIVED_ROOM = 4288;

    // A program started on top of another one lends the offsets in force
    // (status 168): its own sights are not offset, and the offsets are in
    // force again for the program below once it has ended. A program
    // started from the main menu takes 168 as it is.
    UserApplicationC() : UserApplicationC(OFFSETS_LENT) {}
    ~UserApplicationC() override;

    // An application that loses the screen first halts a measurement that
    // is still running, so that no result arrives for a program that is not
    // shown.
    bool deactivate() override;
    // True for an application taken from the pool and not yet returned.
    virtual bool isPoolObject() const;

    CLASS_POOL_MEMBERS;

    static const char* getClassName() { return "UserApplicationC"; }

protected:
    // OFFSETS_KEPT: a program that decides the offsets itself (the offset
    // program) or serves the PC leaves status 168 as it finds it.
    enum OffsetsE { OFFSETS_LENT, OFFSETS_KEPT };
    explicit UserApplicationC(OffsetsE i_offsets);

private:
    // The offsets were in force when this program started on top of
    // another one: they are given back as it ends.
    bool m_bGivesOffsetsBack;
};

// A program made with `new` takes one chunk of the pool.
template <class T>
constexpr bool fitsApplPool()
{
    return sizeof(T) <= sizeof(UserApplicationC) + UserApplicationC::DERIVED_ROOM;
}

// Base of every program dialog. Dialogs made with `new` come from the pool
// "UserDialogAdgC", which holds as many as an application's dialog stack;
// dialogs built on the stack or as members do not use it. Every dialog
// class states in its header that it fits a chunk (fitsDlgPool).
class UserDialogAdgC : public DialogAdgC {
public:
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 13;
    // Room in a chunk for the members of a dialog: the largest, the
    // measuring pages with their coding fields, fits.
    static constexpr std::size_t DERIVED_ROOM = 16384;

    // The dialog id is also the adget id.
    explicit UserDialogAdgC(IdT i_dialogId);
    ~UserDialogAdgC() override = default;

    bool isValid() const override;
    // True for a dialog taken from the pool and not yet returned.
    bool isPoolObject() const override;

    CLASS_POOL_MEMBERS;

    static const char* getClassName() { return "UserDialogAdgC"; }
};

template <class T>
constexpr bool fitsDlgPool()
{
    return sizeof(T) <= sizeof(UserDialogAdgC) + UserDialogAdgC::DERIVED_ROOM;
}

/*
 * Builds the free-station message boxes from their table rows. Each derived constructor has its
 * row picked by DIALOG_ID at compile time, and FstMsgBoxC passes the row's ids to UserMsgBoxC,
 * then applies its time-out and beep.
 */
#include "appl/fst/fst_msg.h"

#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

FstMsgBoxC::FstMsgBoxC(const combox::BoxS& i_box, int* o_pResult)
    : UserMsgBoxC(i_box.m_dialogId, i_box.m_softkeysId, i_box.m_sk1, i_box.m_sk2, o_pResult)
{
    setTimeout(i_box.m_timeoutMs);
    if (i_box.m_beep == combox::BeepE::ALARM) {
        olmetBeepAlarm();
    }
    QUARLO_ASSERT(true == isValid ());
}

FstMsg3890C::FstMsg3890C(int* o_pResult) : FstMsgBoxC(fstbox::box(DIALOG_ID), o_pResult) {}

FstMsg3885C::FstMsg3885C() : FstMsgBoxC(fstbox::box(DIALOG_ID), nullptr) {}

FstMsg3650C::FstMsg3650C() : FstMsgBoxC(fstbox::box(DIALOG_ID), nullptr) {}

FstMsg3910C::FstMsg3910C() : FstMsgBoxC(fstbox::box(DIALOG_ID), nullptr) {}

FstMsg3900C::FstMsg3900C() : FstMsgBoxC(fstbox::box(DIALOG_ID), nullptr) {}

// Too few targets to compute is worth the second alarm.
FstMsg3980C::FstMsg3980C() : FstMsgBoxC(fstbox::box(DIALOG_ID), nullptr)
{
    // The base constructor has already sounded the row's ALARM by the time this runs.
    olmetBeepAlarm();
}

FstMsg3990C::FstMsg3990C(int* o_pResult) : FstMsgBoxC(fstbox::box(DIALOG_ID), o_pResult) {}

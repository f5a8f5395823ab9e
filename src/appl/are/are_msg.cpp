/*
 * Builds its box from the common table, not the area's.
 */
#include "appl/are/are_msg.h"

AreMsg4995C::AreMsg4995C() : ComMsgBoxC(combox::box(DIALOG_ID)) {}

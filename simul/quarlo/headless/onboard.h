// Start-up and shut-down of the onboard software for the host programs (the
// windows and the headless driver), in the one order they need: the MMI
// learns where packages come from, then the root and its start-up objects
// are built. Both programs call these once, around everything else.
#pragma once

#include "quarlo/headless/headless.h"

void onboardStartUp();
void onboardShutDown();
// Reads the root's application stack; empty without a root.
CHeadlessDriver::StackReaderT onboardStackReader();
// Reads the widgets of the dialog on show (the top application's top
// dialog), its current page: the lines of the `widgets` command; none
// without a root or a dialog.
CHeadlessDriver::WidgetsReaderT onboardWidgetsReader();
// Reads and resets the UI description's record of text and dialog ids that
// the package lacked: "missing text N" / "missing dialog N" lines.
CHeadlessDriver::MissesReaderT onboardMissesReader();

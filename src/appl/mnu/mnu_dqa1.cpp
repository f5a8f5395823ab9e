#include "appl/mnu/mnu_dqa1.h"

MnuQa1DlgC::MnuQa1DlgC() : UserDialogAdgC(DIALOG_ID) {}

MnuQa1DlgC::~MnuQa1DlgC() = default;

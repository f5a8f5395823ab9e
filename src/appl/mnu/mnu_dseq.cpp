#include "appl/mnu/mnu_dseq.h"

MnuSeqDlgC::MnuSeqDlgC() : UserDialogAdgC(DIALOG_ID) {}

MnuSeqDlgC::~MnuSeqDlgC() = default;

// Job selection: the user picks the current job (text 913) from the jobs in
// flash or creates a new one, before a program records. One dialog at a
// time: the job list, or the new-job dialog in its place. It ends once a job
// is set, returning to the program that started it.
#pragma once

#include "mmii/userappl.h"

class JseApplC : public UserApplicationC {
public:
    // i_applId: the starting program's, written into the corrections record
    // of the job it sets.
    explicit JseApplC(char i_applId);
    ~JseApplC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    // Opens the job list afresh, on the current job.
    bool activate() override;
    // Closes and deletes the dialog.
    bool deactivate() override;
    bool isValid() const override;

    char getApplId() const { return m_applId; }

    static const char* getClassName() { return "JseApplC"; }

private:
    void dropDialog();

    char m_applId;
};

static_assert(fitsApplPool<JseApplC>());

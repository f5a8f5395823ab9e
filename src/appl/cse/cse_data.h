// The coding data: the current code of the coding programs, one object for
// the whole run, made on first use. So far it holds what the program menu
// and the record layer ask of it: whether a typed code still has to be
// recorded, and the program that owns the coding dialog.
#pragma once

class CseDataC {
public:
    // The one object.
    static CseDataC* getInstance();

    bool isCodePending() const { return m_bCodePending; }
    void setCodePending(bool i_bPending) { m_bCodePending = i_bPending; }

    // The application id written into code records.
    char getApplId() const { return m_applId; }
    void setApplId(char i_applId) { m_applId = i_applId; }

    bool isValid() const { return true; }

private:
    CseDataC() = default;

    bool m_bCodePending = false;
    char m_applId = 0;
};

// The coding data; the same object as CseDataC::getInstance.
CseDataC* getCodingData();

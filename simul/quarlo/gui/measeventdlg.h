// "Measure Events" (dialog 139): sends a measurement as the instrument's
// measurement call would deliver it: Hz, V, slope distance, whether the
// distance is valid, and the call's return code.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CMeasEventDlg final : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_HZ = 1025;
    static constexpr int IDC_V = 1026;
    static constexpr int IDC_SLOPE_DIST = 1027;
    static constexpr int IDC_DIST_VALID = 1028;
    static constexpr int IDC_RAD = 1029;
    static constexpr int IDC_GON = 1030;
    static constexpr int IDC_DEG = 1031;
    static constexpr int IDC_RETURN_CODE = 1044;
    static constexpr int MAX_CODE_TEXT = 64;

    // Tells the user that a field holds no number.
    using ReporterT = std::function<void(const QString& i_message)>;

    explicit CMeasEventDlg(QWidget* i_pParent = nullptr);

    // Reads the fields and posts the measurement; a field without a finite
    // number is reported and focused, and nothing is posted.
    void sendEvent();

    QComboBox* returnCodes() const { return m_pReturnCode; }
    QLineEdit* hzEdit() const { return m_pHz; }
    QLineEdit* vEdit() const { return m_pV; }
    QLineEdit* slopeDistEdit() const { return m_pSlopeDist; }
    QCheckBox* distValidCheck() const { return m_pDistValid; }
    QButtonGroup* unitGroup() const { return m_pUnits; }
    QPushButton* sendButton() const { return m_pSend; }
    void setReporter(ReporterT i_reporter) { m_reporter = std::move(i_reporter); }

private:
    // Reads one finite number; false, with the field reported and focused,
    // when it holds none.
    bool readNumber(QLineEdit* i_pEdit, double& o_value);
    // The code the return-code box names; a text that names none is
    // reported and focused, and false.
    bool readReturnCode(std::uint16_t& o_code);

    // The fields as last sent, with the values a new dialog starts with.
    int m_angleUnit = 1;
    double m_hz = 0.0;
    double m_v = 0.0;
    bool m_bDistValid = false;
    double m_slopeDist = 0.0;

    QButtonGroup* m_pUnits;
    QLineEdit* m_pHz;
    QLineEdit* m_pV;
    QLineEdit* m_pSlopeDist;
    QCheckBox* m_pDistValid;
    QComboBox* m_pReturnCode;
    QPushButton* m_pSend;
    ReporterT m_reporter;
};

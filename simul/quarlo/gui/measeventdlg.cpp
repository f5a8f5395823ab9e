/*
 * Lets the user type a measurement and hands it to the simulator core as a CMeasRecord with its
 * angles in radians. The constructor builds the widgets and fills them from the start values of
 * the members. After that sendEvent does the work: it reads the fields through readNumber and
 * readReturnCode into locals, and only when these reads succeed does it store the values and post
 * the record. Complaints go through m_reporter, a message box unless setReporter puts something
 * else in its place.
 */
#include "quarlo/gui/measeventdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "plat/debug.h"
#include "quarlo/measevent.h"
#include "quarlo/simcls.h"

namespace {

QString formatNumber(double i_value)
{
    return QString::number(i_value, 'g', 15);
}

} // namespace

CMeasEventDlg::CMeasEventDlg(QWidget* i_pParent) : QDialog(i_pParent)
{
    setWindowTitle(QStringLiteral("Measure Events"));
    setModal(false);
    m_reporter = [this](const QString& i_message) { QMessageBox::warning(this, windowTitle(), i_message); };

    auto* pLayout = new QVBoxLayout(this);
    auto* pUnitBox = new QGroupBox(QStringLiteral("Angles in"), this);
    auto* pUnitRow = new QHBoxLayout(pUnitBox);
    m_pUnits = new QButtonGroup(this);
    const struct {
        int id;
        const char* text;
        int unit;
    } units[] = {{IDC_RAD, "Rad", measevent::UNIT_RAD}, {IDC_GON, "Gon", measevent::UNIT_GON}, {IDC_DEG, "Deg", measevent::UNIT_DEG}};
    for (const auto& unit : units) {
        auto* pRadio = new QRadioButton(QString::fromLatin1(unit.text), pUnitBox);
        pRadio->setObjectName(QStringLiteral("radio%1").arg(unit.id));
        // The button's id in the group is the unit, not the IDC_ number, so checkedId() in
        // sendEvent gives a value that toRadians takes as it is.
        m_pUnits->addButton(pRadio, unit.unit);
        pUnitRow->addWidget(pRadio);
    }
    pLayout->addWidget(pUnitBox);

    auto* pFields = new QFormLayout;
    m_pHz = new QLineEdit(this);
    m_pHz->setObjectName(QStringLiteral("edit%1").arg(IDC_HZ));
    m_pV = new QLineEdit(this);
    m_pV->setObjectName(QStringLiteral("edit%1").arg(IDC_V));
    m_pSlopeDist = new QLineEdit(this);
    m_pSlopeDist->setObjectName(QStringLiteral("edit%1").arg(IDC_SLOPE_DIST));
    m_pDistValid = new QCheckBox(QStringLiteral("Distance is valid"), this);
    m_pDistValid->setObjectName(QStringLiteral("check%1").arg(IDC_DIST_VALID));
    m_pReturnCode = new QComboBox(this);
    m_pReturnCode->setObjectName(QStringLiteral("combo%1").arg(IDC_RETURN_CODE));
    m_pReturnCode->setEditable(true);
    m_pReturnCode->setInsertPolicy(QComboBox::NoInsert);
    // A combo box has a line edit only once it is editable, so this must stay after
    // setEditable(true).
    m_pReturnCode->lineEdit()->setMaxLength(MAX_CODE_TEXT);
    pFields->addRow(QStringLiteral("Hz:"), m_pHz);
    pFields->addRow(QStringLiteral("V:"), m_pV);
    pFields->addRow(QString(), m_pDistValid);
    pFields->addRow(QStringLiteral("SlopeDist:"), m_pSlopeDist);
    pFields->addRow(QStringLiteral("Return Code of SPL_GetSysValue:"), m_pReturnCode);
    pLayout->addLayout(pFields);

    auto* pButtons = new QHBoxLayout;
    m_pSend = new QPushButton(QStringLiteral("Send Event"), this);
    m_pSend->setObjectName(QStringLiteral("button1"));
    m_pSend->setDefault(true);
    auto* pClose = new QPushButton(QStringLiteral("Close"), this);
    pClose->setObjectName(QStringLiteral("button2"));
    pButtons->addStretch();
    pButtons->addWidget(m_pSend);
    pButtons->addWidget(pClose);
    pLayout->addLayout(pButtons);

    // The fields show their start values; the list is filled once.
    m_pUnits->button(m_angleUnit)->setChecked(true);
    m_pHz->setText(formatNumber(m_hz));
    m_pV->setText(formatNumber(m_v));
    m_pSlopeDist->setText(formatNumber(m_slopeDist));
    m_pDistValid->setChecked(m_bDistValid);
    for (const measevent::ReturnCodeT& code : measevent::returnCodes()) {
        m_pReturnCode->addItem(QString::fromLatin1(code.text), QVariant(static_cast<int>(code.code)));
    }
    m_pReturnCode->setCurrentIndex(0);

    connect(m_pSend, &QPushButton::clicked, this, &CMeasEventDlg::sendEvent);
    connect(pClose, &QPushButton::clicked, this, &QDialog::hide);
}

bool CMeasEventDlg::readNumber(QLineEdit* i_pEdit, double& o_value)
{
    bool bOk = false;
    // An empty field leaves bOk false, and so does "1,5", since the decimal sign is a point here.
    // o_value is written only on success.
    const double value = i_pEdit->text().trimmed().toDouble(&bOk);
    // "nan" and "inf" read as numbers, but no instrument measures them: the
    // programs would take them for a sight without a distance.
    if (bOk && std::isfinite(value)) {
        o_value = value;
        return true;
    }
    // Focus and selection come before the report: the default reporter is a modal box that returns
    // only when the user has closed it.
    i_pEdit->setFocus();
    i_pEdit->selectAll();
    m_reporter(QStringLiteral("Please enter a number."));
    return false;
}

bool CMeasEventDlg::readReturnCode(std::uint16_t& o_code)
{
    // The list's names and plain code numbers, as the headless driver takes
    // them: any other text would reach the programs as a code nobody chose.
    const std::optional<std::uint16_t> code =
        measevent::returnCodeByName(m_pReturnCode->currentText().trimmed().toStdString());
    if (code) {
        o_code = *code;
        return true;
    }
    m_pReturnCode->setFocus();
    m_pReturnCode->lineEdit()->selectAll();
    m_reporter(QStringLiteral("Please choose a return code from the list or enter its number."));
    return false;
}

void CMeasEventDlg::sendEvent()
{
    // A field that holds no number stops the send: sending its old value
    // with the new ones would aim at a sight nobody typed.
    double hz = 0.0;
    double v = 0.0;
    double slopeDist = 0.0;
    std::uint16_t rc = 0;
    // The reads stop at the first failure, so one send reports one field, in the order Hz, V,
    // SlopeDist, return code. SlopeDist must hold a number even when the distance is marked as not
    // valid.
    if (!readNumber(m_pHz, hz) || !readNumber(m_pV, v) || !readNumber(m_pSlopeDist, slopeDist) ||
        !readReturnCode(rc)) {
        return;
    }
    m_angleUnit = m_pUnits->checkedId();
    m_hz = hz;
    m_v = v;
    m_bDistValid = m_pDistValid->isChecked();
    m_slopeDist = slopeDist;

    QUARLO_ASSERT(m_angleUnit >= measevent::UNIT_RAD && m_angleUnit <= measevent::UNIT_DEG);
    // The members keep the angles in the unit they were typed in; only the record carries radians.
    // A right angle typed as 100 with Gon chosen stays 100 in m_hz, while the record needs about
    // 1.5708.
    const double hzRad = measevent::toRadians(m_hz, m_angleUnit);
    const double vRad = measevent::toRadians(m_v, m_angleUnit);
    CSimulatorCore* pCore = CSimulatorCore::getInstance();
    // The assertion's result is used as the condition, so without a core nothing is posted. The
    // record's ownership passes to post().
    if (QUARLO_ASSERT(pCore != nullptr)) {
        pCore->post(std::make_unique<CMeasRecord>(hzRad, vRad, m_bDistValid, m_slopeDist, rc));
    }
}

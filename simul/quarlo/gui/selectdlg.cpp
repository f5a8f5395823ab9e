/*
 * Lists the dialog ids found in a UI package and returns the one picked or typed. setPackage only
 * stores the package and marks the list as stale; showEvent has fillList build it at the next
 * showing, so the package must be set before that. fillList opens the package, then the layouts
 * package inside it, and adds one item per entry. An unusable package leaves an empty list,
 * without a message.
 */
#include "quarlo/gui/selectdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

#include "lib_mmi/package.h"
#include "lib_mmi/uidesc.h"

CSelectDlg::CSelectDlg(QWidget* i_pParent) : QDialog(i_pParent)
{
    setWindowTitle(QStringLiteral("Quarlo: Select a Dialog"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(QStringLiteral("Please select the dialog you want to be displayed by the simualtion!")));
    m_pCombo = new QComboBox(this);
    m_pCombo->setObjectName(QStringLiteral("combo%1").arg(IDC_DIALOGS));
    m_pCombo->setEditable(true);
    // Pressing Enter on a typed id must not add it to the list of the package's own ids.
    m_pCombo->setInsertPolicy(QComboBox::NoInsert);
    pLayout->addWidget(m_pCombo);
    auto* pButtons = new QDialogButtonBox(this);
    QPushButton* pOk = pButtons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    pButtons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    pOk->setDefault(true);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addWidget(pButtons);
}

void CSelectDlg::setPackage(CQuarloDoc::PackageT i_package)
{
    m_package = std::move(i_package);
    m_bFilled = false;
}

void CSelectDlg::showEvent(QShowEvent* i_pEvent)
{
    if (!m_bFilled) {
        fillList();
    }
    QDialog::showEvent(i_pEvent);
}

void CSelectDlg::fillList()
{
    // Set before the early returns, so that an unusable package is not tried again at each
    // showing; only setPackage clears it.
    m_bFilled = true;
    m_pCombo->clear();
    if (m_package == nullptr || m_package->empty()) {
        return;
    }
    const auto length = static_cast<std::uint32_t>(m_package->size());
    if (!PackageC::isPackage(m_package->data(), length)) {
        return;
    }
    PackageC outer;
    if (outer.attach(m_package->data(), length) != 0) {
        return;
    }
    // The layouts of a full package outgrow the index's 16-bit length; the
    // UI loader reads them the same way.
    PackageC dialogs;
    if (outer.attachSubPackage(UIDescriptionC::ENTRY_LAYOUTS, dialogs) != PackageC::SUB_ATTACHED) {
        return;
    }
    for (std::uint16_t index = 0; index < dialogs.getNumOfEntries(); ++index) {
        std::uint16_t id = 0;
        const std::uint8_t* pData = nullptr;
        std::uint16_t dataLength = 0;
        // A failed entry ends the listing, but the ids inserted so far stay.
        if (dialogs.getEntry(index, id, pData, dataLength) != 0) {
            break;
        }
        // A 16-bit id has at most five digits, so text and terminator take six of the eight bytes.
        char text[8];
        std::snprintf(text, sizeof text, "%5hu", id);
        const QString item = QString::fromLatin1(text);
        // A sorted list, as the ids were typed: "  100" comes before "  200"
        // and before "10000".
        int at = 0;
        // Equal ids go behind each other, so a duplicate in the package shows twice.
        while (at < m_pCombo->count() && QString::compare(m_pCombo->itemText(at), item, Qt::CaseInsensitive) <= 0) {
            ++at;
        }
        m_pCombo->insertItem(at, item);
    }
}

int CSelectDlg::chosenId() const
{
    // strtol skips the padding and stops at the first character that is no digit: "  100" gives
    // 100, "12ab" gives 12.
    const QByteArray text = m_pCombo->currentText().toLatin1();
    return static_cast<int>(std::strtol(text.constData(), nullptr, 10));
}

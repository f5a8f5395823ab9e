// "Quarlo: Select a Dialog" (dialog 136): lists the dialog ids of a package
// and reads back the one chosen or typed.
#pragma once

#include <QDialog>

#include "quarlo/quarlodoc.h"

class QComboBox;

class CSelectDlg final : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_DIALOGS = 1019;

    explicit CSelectDlg(QWidget* i_pParent = nullptr);

    // The package to list; set before the dialog runs. Without one, or when
    // it is not a package with a dialog layout entry, the list stays empty
    // and an id can still be typed.
    void setPackage(CQuarloDoc::PackageT i_package);

    // The combo box's text read as a decimal number (0 for no number).
    int chosenId() const;
    QComboBox* comboBox() const { return m_pCombo; }

protected:
    void showEvent(QShowEvent* i_pEvent) override;

private:
    void fillList();

    CQuarloDoc::PackageT m_package;
    QComboBox* m_pCombo;
    bool m_bFilled = false;
};

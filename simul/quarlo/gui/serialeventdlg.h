// "RS232 Text Events" (dialog 138): lines typed or loaded here reach the
// onboard software as serial text, one record a line.
#pragma once

#include <QDialog>
#include <QPlainTextEdit>

#include <functional>

class QPushButton;

// The dialog's text: loads a file, and a file dropped on it.
class CMyEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int MAX_PATH_LENGTH = 259;

    explicit CMyEdit(QWidget* i_pParent = nullptr);

    // Makes the file's bytes the text (8-bit, Latin-1); false, and the text
    // unchanged, when the file cannot be read.
    bool loadFile(const QString& i_path);

protected:
    bool canInsertFromMimeData(const QMimeData* i_pSource) const override;
    void insertFromMimeData(const QMimeData* i_pSource) override;
};

class CSerialEventDlg final : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_TEXT = 1024;
    static constexpr int IDC_SEND_ALL = 1022;
    static constexpr int IDC_LOAD = 1021;

    // Sounds a beep of the given frequency and length.
    using BeeperT = std::function<void(int i_freqHz, int i_ms)>;

    explicit CSerialEventDlg(QWidget* i_pParent = nullptr);

    // Posts line n (0-based) of the text as one serial record; false when
    // there is no such line.
    bool sendLine(int i_line);

    CMyEdit* edit() const { return m_pEdit; }
    QPushButton* sendOneButton() const { return m_pSendOne; }
    QPushButton* sendAllButton() const { return m_pSendAll; }
    void setBeeper(BeeperT i_beeper) { m_beeper = std::move(i_beeper); }

private:
    void onSendOneLine();
    void onSendAll();
    void onLoadFile();
    // Line of the caret, or -1 when the caret sits on the empty line after
    // the text's last line end (or the text is empty).
    int caretLine() const;
    void selectLine(int i_line);
    // After line i_line was sent: the next line selected, or after the last
    // one the caret on an empty line of its own.
    void moveOnFrom(int i_line);
    // After a send the surveyor types on in the text, from the line selected.
    void giveTextTheFocus();

    CMyEdit* m_pEdit;
    QPushButton* m_pSendOne;
    QPushButton* m_pSendAll;
    BeeperT m_beeper;
};

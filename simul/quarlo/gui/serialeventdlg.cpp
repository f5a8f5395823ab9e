#include "quarlo/gui/serialeventdlg.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QUrl>
#include <QVBoxLayout>

#include "plat/debug.h"
#include "quarlo/simcls.h"

CMyEdit::CMyEdit(QWidget* i_pParent) : QPlainTextEdit(i_pParent)
{
    setObjectName(QStringLiteral("edit%1").arg(CSerialEventDlg::IDC_TEXT));
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

bool CMyEdit::loadFile(const QString& i_path)
{
    QFile file(i_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return false;
    }
    QString text = QString::fromLatin1(bytes);
    // The file's line ends, of whatever system, become the edit's lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    setPlainText(text);
    return true;
}

bool CMyEdit::canInsertFromMimeData(const QMimeData* i_pSource) const
{
    return i_pSource->hasUrls() || QPlainTextEdit::canInsertFromMimeData(i_pSource);
}

void CMyEdit::insertFromMimeData(const QMimeData* i_pSource)
{
    if (!i_pSource->hasUrls()) {
        QPlainTextEdit::insertFromMimeData(i_pSource);
        return;
    }
    // Only the first file, and only a path of a length a file name may have.
    const QList<QUrl> urls = i_pSource->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile()) {
        const QString path = urls.front().toLocalFile();
        if (path.size() <= MAX_PATH_LENGTH) {
            loadFile(path);
        }
    }
}

CSerialEventDlg::CSerialEventDlg(QWidget* i_pParent) : QDialog(i_pParent)
{
    setWindowTitle(QStringLiteral("RS232 Text Events"));
    setModal(false);
    // Heard once the frame hands over its loudspeaker (setBeeper).
    m_beeper = [](int i_freqHz, int i_ms) { plat::debugPrintf("beep %d Hz %d ms\n", i_freqHz, i_ms); };

    auto* pLayout = new QVBoxLayout(this);
    auto* pHint = new QLabel(
        QStringLiteral("&Write some text or load a text file. The 'Send 1 Line' button sends the line the caret is in."));
    pHint->setWordWrap(true);
    pLayout->addWidget(pHint);
    m_pEdit = new CMyEdit(this);
    pHint->setBuddy(m_pEdit);
    pLayout->addWidget(m_pEdit);

    auto* pButtons = new QHBoxLayout;
    m_pSendOne = new QPushButton(QStringLiteral("Send &1 Line"), this);
    m_pSendOne->setObjectName(QStringLiteral("button1"));
    m_pSendOne->setDefault(true);
    m_pSendOne->setAutoDefault(true);
    m_pSendAll = new QPushButton(QStringLiteral("Send &All"), this);
    m_pSendAll->setObjectName(QStringLiteral("button%1").arg(IDC_SEND_ALL));
    auto* pLoad = new QPushButton(QStringLiteral("&Load File..."), this);
    pLoad->setObjectName(QStringLiteral("button%1").arg(IDC_LOAD));
    auto* pClose = new QPushButton(QStringLiteral("&Close"), this);
    pClose->setObjectName(QStringLiteral("button2"));
    for (QPushButton* pButton : {m_pSendOne, m_pSendAll, pLoad, pClose}) {
        pButtons->addWidget(pButton);
    }
    pLayout->addLayout(pButtons);
    resize(480, 320);

    connect(m_pSendOne, &QPushButton::clicked, this, &CSerialEventDlg::onSendOneLine);
    connect(m_pSendAll, &QPushButton::clicked, this, &CSerialEventDlg::onSendAll);
    connect(pLoad, &QPushButton::clicked, this, &CSerialEventDlg::onLoadFile);
    // Closing only hides: the text waits for the next showing.
    connect(pClose, &QPushButton::clicked, this, &QDialog::hide);
}

bool CSerialEventDlg::sendLine(int i_line)
{
    const QTextBlock block = m_pEdit->document()->findBlockByNumber(i_line);
    if (i_line < 0 || !block.isValid()) {
        return false;
    }
    // 8-bit text as the instrument reads it; what Latin-1 lacks becomes '?'.
    const std::string text = block.text().toLatin1().toStdString();
    plat::debugOut("Send COM String Event: " + text + "\n");
    return CSimulatorCore::getInstance()->post(std::make_unique<CSerialRecord>(text));
}

int CSerialEventDlg::caretLine() const
{
    const QTextBlock block = m_pEdit->textCursor().block();
    // At or beyond the end of the whole text: the empty line after the last
    // line end holds nothing to send.
    if (block.position() >= m_pEdit->document()->characterCount() - 1 && block.length() <= 1) {
        return -1;
    }
    return block.blockNumber();
}

void CSerialEventDlg::selectLine(int i_line)
{
    const QTextBlock block = m_pEdit->document()->findBlockByNumber(i_line);
    if (!block.isValid()) {
        return;
    }
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    m_pEdit->setTextCursor(cursor);
}

void CSerialEventDlg::moveOnFrom(int i_line)
{
    if (i_line + 1 < m_pEdit->document()->blockCount()) {
        selectLine(i_line + 1);
        return;
    }
    // The last line had no line end: the caret waits on a new empty line,
    // so that what is typed next is a line of its own, not glued to the
    // line just sent.
    QTextCursor cursor(m_pEdit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    m_pEdit->setTextCursor(cursor);
}

void CSerialEventDlg::onSendOneLine()
{
    const int line = caretLine();
    if (line < 0) {
        m_beeper(1000, 50);
        return;
    }
    sendLine(line);
    // The next press sends the next line.
    moveOnFrom(line);
    giveTextTheFocus();
}

void CSerialEventDlg::onSendAll()
{
    for (int line = caretLine(); line >= 0; line = caretLine()) {
        sendLine(line);
        moveOnFrom(line);
    }
    giveTextTheFocus();
}

void CSerialEventDlg::giveTextTheFocus()
{
    // A click leaves the focus on the button: the next keys would go nowhere
    // and the space bar would press it again, sending the line once more.
    m_pEdit->setFocus(Qt::OtherFocusReason);
}

void CSerialEventDlg::onLoadFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Load File"));
    if (!path.isEmpty() && path.size() <= CMyEdit::MAX_PATH_LENGTH) {
        m_pEdit->loadFile(path);
    }
}

/*
 * Builds the instrument face out of widgets and connects it with the view, which holds the
 * simulator's logic. Clicks go from the buttons to the view, and the view reaches the form through
 * its WindowT interface for repaints, serial output, beeps and focus. Some of these calls come
 * from the worker thread, so those that touch widgets or the beeper are queued to the
 * user-interface thread and not waited for. m_controls finds each display, key, picture and button
 * by its control id.
 */
#include "quarlo/gui/quarloform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QPainter>
#include <QPushButton>

#include <iostream>
#include <mutex>

#include "plat/debug.h"
#include "quarlo/gui/beeper.h"
#include "quarlo/gui/bitmaps.h"
#include "quarlo/gui/bmpbutton.h"
#include "quarlo/gui/bmpselfadjustctrl.h"
#include "quarlo/gui/dibctl.h"
#include "quarlo/gui/facelayout.h"
#include "quarlo/gui/selectdlg.h"
#include "quarlo/headless/serialecho.h"
#include "quarlo/quarlodoc.h"

namespace {

QRect toQRect(const facelayout::RectT& i_rect)
{
    return QRect(i_rect.x, i_rect.y, i_rect.w, i_rect.h);
}

} // namespace

CQuarloForm::CQuarloForm(CQuarloDoc* i_pDoc, QWidget* i_pParent) : QWidget(i_pParent), m_pDoc(i_pDoc)
{
    setObjectName(QStringLiteral("form%1").arg(CQuarloView::IDD_FORM));
    setFixedSize(facelayout::FORM_W, facelayout::FORM_H);
    CQuarloView::WindowT* pWindow = this;
    m_pBeeper = new CBeeper(this);
    m_pView = std::make_unique<CQuarloView>(i_pDoc, pWindow);

    // The display fetches a copy of the picture from the view through this function, so it depends
    // on m_pView being there whenever it asks.
    m_pDisplay = new CDibCtl([this] { return m_pView->copyDisplay(); }, this);
    m_pDisplay->setGeometry(toQRect(facelayout::DISPLAY));
    m_controls[CQuarloView::IDC_DISPLAY] = m_pDisplay;
    // Queued, because the signal may come from another thread and update() belongs on this one.
    // Requests that arrive close together cost little, as Qt merges pending updates into one
    // paint.
    connect(this, &CQuarloForm::repaintRequested, m_pDisplay, qOverload<>(&QWidget::update), Qt::QueuedConnection);

    for (const CQuarloView::KeyT& key : CQuarloView::keyTable()) {
        // A key added to keyTable() needs a place with the same controlId in facelayout: its
        // rectangle is taken from there below.
        const facelayout::ControlT* pPlace = facelayout::findControl(key.controlId);
        QAbstractButton* pButton = nullptr;
        if (key.isPlain()) {
            auto* pPlain = new QPushButton(this);
            QFont small = pPlain->font();
            small.setPixelSize(11);
            pPlain->setFont(small);
            pButton = pPlain;
        } else {
            // The same isPlain() test decides in onInitialUpdate which controls are cast to
            // CBmpButton, so the two must stay in step.
            pButton = new CBmpButton(this);
        }
        pButton->setText(QString::fromLatin1(key.caption));
        pButton->setObjectName(QStringLiteral("key%1").arg(key.controlId));
        pButton->setGeometry(toQRect(pPlace->rect));
        const int controlId = key.controlId;
        connect(pButton, &QAbstractButton::clicked, this, [this, controlId] { m_pView->clickKey(controlId); });
        m_controls[key.controlId] = pButton;
    }

    for (const facelayout::ControlT& place : facelayout::PICTURES) {
        auto* pPicture = new CBmpSelfAdjustCtrl(this);
        pPicture->setObjectName(QStringLiteral("picture%1").arg(place.id));
        pPicture->setGeometry(toQRect(place.rect));
        if (!place.text.empty()) {
            pPicture->setText(QString::fromLatin1(place.text.data(), static_cast<int>(place.text.size())));
            QPalette palette = pPicture->palette();
            palette.setColor(QPalette::WindowText, Qt::white);
            pPicture->setPalette(palette);
            QFont small = pPicture->font();
            small.setPixelSize(10);
            small.setBold(true);
            pPicture->setFont(small);
        }
        m_controls[place.id] = pPicture;
    }

    struct ButtonT {
        int id;
        const char* text;
        facelayout::RectT rect;
    };
    for (const ButtonT& button : {ButtonT{CQuarloView::IDC_START, "Start Simulator", facelayout::BTN_START},
                                  ButtonT{CQuarloView::IDC_STOP, "Stop Simulator", facelayout::BTN_STOP},
                                  ButtonT{CQuarloView::IDC_SHOW_DIALOG, "Show Dialog...", facelayout::BTN_SHOW}}) {
        auto* pButton = new QPushButton(QString::fromLatin1(button.text), this);
        pButton->setObjectName(QStringLiteral("button%1").arg(button.id));
        pButton->setGeometry(toQRect(button.rect));
        m_controls[button.id] = pButton;
    }
    // The cast holds because the loop above has just stored QPushButtons under these ids.
    connect(static_cast<QPushButton*>(m_controls[CQuarloView::IDC_START]), &QPushButton::clicked, this,
            &CQuarloForm::onStart);
    connect(static_cast<QPushButton*>(m_controls[CQuarloView::IDC_STOP]), &QPushButton::clicked, this,
            [this] { m_pView->stopSimulator(); });
    connect(static_cast<QPushButton*>(m_controls[CQuarloView::IDC_SHOW_DIALOG]), &QPushButton::clicked, this,
            &CQuarloForm::onShowDialog);
}

void CQuarloForm::onStart()
{
    m_pView->startSimulator();
    // The display keeps its picture then: without a word the surveyor would
    // wait for a main menu that never comes.
    if (m_pDoc != nullptr && m_pDoc->getPathName().empty()) {
        const QString note = QStringLiteral("The default package has no main menu: open the programs' UI package, %1")
                                 .arg(programsPackagePath());
        std::cerr << "quarlo: " << note.toStdString() << std::endl;
        emit statusMessage(note);
    }
}

QString CQuarloForm::programsPackagePath()
{
    // Built beside the program: bin/ and ui/ share the build folder.
    const QString package =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../ui/quarlo-ui.lay"));
    const QString relative = QDir::current().relativeFilePath(package);
    // Relative only while it is short. With the package in /w/build/ui, a start in /w gives
    // "build/ui/quarlo-ui.lay" and one in /w/build/bin gives "../ui/quarlo-ui.lay". From
    // /w/src/gui it would begin with "../..", so the absolute path is returned.
    return relative.startsWith(QStringLiteral("../..")) ? package : relative;
}

CQuarloForm::~CQuarloForm()
{
    // The view was built with this form as its window, so it is destroyed first, while the child
    // widgets and the other members still exist.
    m_pView.reset();
}

QSize CQuarloForm::sizeHint() const
{
    return QSize(facelayout::FORM_W, facelayout::FORM_H);
}

QWidget* CQuarloForm::control(int i_id) const
{
    const auto found = m_controls.find(i_id);
    // An id without a control gives null. The casts in onInitialUpdate rely on the constructor
    // having made a control for each key and picture.
    return found != m_controls.end() ? found->second : nullptr;
}

// Runs after each new or opened document, not just once, so it must bear being repeated. The view
// is started first and without a template if that picture has no pixels; a missing face picture
// then ends the work early, and the keys and pictures load no bitmaps.
void CQuarloForm::onInitialUpdate()
{
    const CDib lcdTemplate = loadDibResource(CQuarloView::IDB_LCD_TEMPLATE);
    m_pView->onInitialUpdate(lcdTemplate.hasPixels() ? &lcdTemplate : nullptr);

    m_face = loadBitmapResource(CQuarloView::IDB_FACE);
    if (m_face.isNull()) {
        plat::debugOut("the face picture is missing; the face stays bare\n");
        update();
        return;
    }
    m_faceRect = toQRect(facelayout::FACE);
    for (const CQuarloView::KeyT& key : CQuarloView::keyTable()) {
        if (!key.isPlain()) {
            static_cast<CBmpButton*>(control(key.controlId))->loadBitmaps(key.bmpNormal, key.bmpFocused, key.bmpPressed);
        }
    }
    for (const CQuarloView::PictureT& picture : CQuarloView::pictureTable()) {
        static_cast<CBmpSelfAdjustCtrl*>(control(picture.controlId))->loadResource(picture.bitmapId);
    }
    update();
}

void CQuarloForm::paintEvent(QPaintEvent*)
{
    if (m_face.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(m_faceRect, m_face);
}

void CQuarloForm::onShowDialog()
{
    CQuarloDoc* pDoc = m_pView->getDocument();
    CSelectDlg dialog(this);
    // The package may be null here, when the view has no document.
    dialog.setPackage(pDoc != nullptr ? pDoc->getPackage() : nullptr);
    if (dialog.exec() == QDialog::Accepted) {
        m_pView->showDialog(dialog.chosenId());
    }
}

void CQuarloForm::requestRepaint()
{
    // Posted, never waited for: the user-interface thread may itself be
    // waiting for the worker to stop.
    emit repaintRequested();
}

void CQuarloForm::onSerialOutput(std::string_view i_text)
{
    // Worker thread. On standard output, as the headless driver prints it,
    // so that a user sees what a PC on the line receives without the debug
    // trace; flushed at once, since a transfer may pause for the peer.
    const std::string line = serialecho::line(i_text) + "\n";
    // Static, so that it is shared by all forms: standard output is shared too, and lines from two
    // threads would otherwise mix.
    static std::mutex s_outLock;
    {
        std::lock_guard<std::mutex> lock(s_outLock);
        std::cout << line << std::flush;
    }
    plat::debugOut(line);
}

void CQuarloForm::onBeep(const SimBeepT& i_beep)
{
    // Worker thread: the loudspeaker belongs to the user-interface thread,
    // which must not be waited for.
    const int freqHz = static_cast<int>(i_beep.freqHz);
    const int ms = static_cast<int>(i_beep.durationMs);
    // The lambda carries plain numbers, since i_beep is a reference that may be gone by the time
    // it runs. With the beeper as context object, Qt drops the call if the beeper has been
    // destroyed meanwhile.
    QMetaObject::invokeMethod(m_pBeeper, [this, freqHz, ms] { m_pBeeper->beep(freqHz, ms); }, Qt::QueuedConnection);
}

void CQuarloForm::bringToTop()
{
    // Called on the user-interface thread (the automation is served there).
    setFocus();
    // Raises the window but does not show it: a hidden frame stays hidden, unlike in activate().
    window()->raise();
}

void CQuarloForm::activate()
{
    // window() is the top-level widget that holds this form. After an automation start it has not
    // been shown yet, so show() has to come before raising and activating.
    QWidget* pFrame = window();
    pFrame->show();
    pFrame->raise();
    pFrame->activateWindow();
}

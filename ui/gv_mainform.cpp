#include "ui/gv_mainform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "lib/ucommon.h"
#include "lib/ukeys.h"
#include "lib/umessages.h"
#include "lib/uruntime.h"
#include "network/gv_batch.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"
#include "network/ug2layout.h"
#include "network/ustarcommand.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"
#include "ui/gv_startup.h"
#include "ui/gv_stopbuttondlg.h"
#include "ui/gv_textdisplay.h"

namespace gravlin {

TMainForm* MainForm = nullptr;
bool firstactivation = false;
int32_t popnode = 0;
bool mousedown = false;
bool mousemoved = false;

namespace {

const bool mainformresetregistered = (addresethook([] {
                                          firstactivation = false;
                                          popnode = 0;
                                          mousedown = false;
                                          mousemoved = false;
                                      }),
                                      true);

// The design font: "MS Sans Serif" 8 pt, drawn with DejaVu Sans.
QFont designfont() {
    QFont font(fontfamily(defaultfontname));
    font.setPointSize(8);
    return font;
}

}  // namespace

std::string bannertitle() {
    return "Gravlin visual network analysis software";
}

std::string bannerreference() {
    return "Gravlin " + getversiontext(programpath()) + ", Vantorel.";
}

// ---- Drawing surface ---------------------------------------------------------------------------

TDrawingImage::TDrawingImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TDrawingImage::~TDrawingImage() = default;

tqtpicture& TDrawingImage::makepicture(int32_t width, int32_t height) {
    picture_ = std::make_unique<tqtpicture>(std::max(width, 1), std::max(height, 1));
    // The network core draws without telling the window. Painting the picture hands its image
    // out, so the first figure drawn after a repaint starts the picture's painter again: a
    // repaint asked for then shows every change, also while a layout pumps events.
    picture_->setonchange([this] { update(); });
    update();
    return *picture_;
}

void TDrawingImage::paintEvent(QPaintEvent*) {
    if (!picture_) return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_->image());
}

// ---- Command line ------------------------------------------------------------------------------

tcommandlineactions defaultcommandlineactions() {
    tcommandlineactions a;
    a.loadnetwork = [](bool& hascoords, int32_t format, float minvalue, float maxvalue) {
        return gravlin::loadnetwork(hascoords, format, minvalue, maxvalue);
    };
    a.loadvna = [](const std::string& fn) { return gravlin::loadvna(fn); };
    a.loadattributes = [](int32_t format) { return gravlin::loadattributes(format); };
    a.loadcoordinates = [](int32_t format) { return gravlin::loadcoordinates(format); };
    a.mdslayout = [](bool usecurrent, int32_t criteria, int32_t compdist, int32_t proximities) {
        gravlin::mdslayout(usecurrent, criteria, compdist, proximities);
    };
    a.runbatch = [](const std::string& fn) { gravlin::runbatch(fn); };
    a.deletefile = [](const std::string& fn) {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(fn), ec);
    };
    a.showmessage = [](const std::string& text) {
        messages().box(boxkind::plain, text, boxbuttons::ok);
    };
    return a;
}

tcommandlinefile commandlinefiletype(const std::string& fn) {
    switch (getfiletype(fn)) {
        case 2:
            return tcommandlinefile::dataset;
        case 6:
            return tcommandlinefile::vna;
        default:
            return tcommandlinefile::unknown;
    }
}

// ---- Progress lines into Memo1 -----------------------------------------------------------------

// Stands in front of the message service installed before the form: boxes, prompts and pumps
// pass through, and progress lines also go into the form's hidden memo.
class TMainForm::progressroute : public messageservice {
public:
    explicit progressroute(TMainForm& form) : form_(form), next_(&messages()) {
        setmessageservice(this);
    }
    ~progressroute() override {
        if (&messages() == this) setmessageservice(next_ == this ? nullptr : next_);
    }
    progressroute(const progressroute&) = delete;
    progressroute& operator=(const progressroute&) = delete;

    boxresult box(boxkind kind, const std::string& text, boxbuttons buttons) override {
        return next_->box(kind, text, buttons);
    }
    std::optional<std::string> askstring(const std::string& prompt) override {
        return next_->askstring(prompt);
    }
    void progress(const std::string& text) override {
        if (form_.Memo1 != nullptr) form_.Memo1->appendPlainText(QString::fromStdString(text));
        next_->progress(text);
    }
    void processevents() override { next_->processevents(); }

private:
    TMainForm& form_;
    messageservice* next_;
};

// ---- The form ----------------------------------------------------------------------------------

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    MainForm = this;
    builddesign();
    route_ = std::make_unique<progressroute>(*this);
    installnetworkhost(this);
    FormCreate();
}

TMainForm::~TMainForm() {
    if (layoutrunning_) qApp->removeEventFilter(this);
    if (&networkhost() == this) installnetworkhost(nullptr);
    route_.reset();
    if (drawimage == Image1->picture()) {
        drawimage = nullptr;
        drawcanvas = nullptr;
    }
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::builddesign() {
    setWindowTitle(QStringLiteral(" GRAVLIN - Network Visualization Software"));
    setFont(designfont());

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(toolbarheight);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    ComponentSpacing = new QSpinBox(ToolBar1);
    ComponentSpacing->setObjectName(QStringLiteral("ComponentSpacing"));
    ComponentSpacing->setRange(0, 9999);
    ComponentSpacing->setValue(5);
    ComponentSpacing->setToolTip(QStringLiteral("Component spacing"));
    ComponentSpacing->setFixedWidth(52);
    ComponentSpacing->setFocusPolicy(Qt::ClickFocus);
    CompDistEditBtn = ComponentSpacing;
    ToolBar1->addWidget(ComponentSpacing);

    auto* client = new QWidget(this);
    auto* row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    Image1 = new TDrawingImage(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Image1->setMinimumSize(1, 1);
    // The drawing holds the keyboard focus, so that no edit starts with a blinking caret.
    Image1->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(Image1, 1);

    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFixedWidth(sidepanelwidth);
    PageControl1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    auto makepage = [this](const QString& name, QStatusBar*& status) {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(name + QStringLiteral("Page"));
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addStretch(1);
        status = new QStatusBar(page);
        status->setSizeGripEnabled(false);
        status->addWidget(new QLabel(page), 1);
        column->addWidget(status);
        PageControl1->addTab(page, name);
        return page;
    };
    RelsPage = makepage(QStringLiteral("Rels"), NumTiesStatus);
    NumTiesStatus->setObjectName(QStringLiteral("NumTiesStatus"));
    NodesPage = makepage(QStringLiteral("Nodes"), NumNodesStatus);
    NumNodesStatus->setObjectName(QStringLiteral("NumNodesStatus"));
    row->addWidget(PageControl1);

    Memo1 = new QPlainTextEdit(client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->hide();

    setCentralWidget(client);
    Image1->setFocus();
    resize(designclientwidth, designclientheight);
    // Before the window is shown its layout has not run: give the drawing its design size.
    Image1->resize(designclientwidth - sidepanelwidth, designclientheight - toolbarheight);
    Image1->makepicture(designclientwidth - sidepanelwidth, designclientheight - toolbarheight);
}

void TMainForm::usepicture(tqtpicture& picture) {
    drawimage = &picture;
    drawcanvas = picture.canvas();
}

void TMainForm::placedrawing() {
    if (centralWidget() != nullptr && centralWidget()->layout() != nullptr) {
        centralWidget()->layout()->activate();
    }
}

void TMainForm::takeshownsize() {
    placedrawing();
    lastdrawingsize_ = Image1->size();
    tqtpicture& picture = Image1->makepicture(Image1->width(), Image1->height());
    usepicture(picture);
    drawrect = TRect{0, 0, picture.clientwidth(), picture.clientheight()};
}

void TMainForm::FormCreate() {
    drawrect = TRect{0, 0, Image1->width(), Image1->height()};
    firstactivation = true;
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    move(2, 2);
    resize(std::max(work.width() - 2, 1), std::max(work.height() - 2, 1));
    mousedown = false;
    mousemoved = false;
    graph.noneselected = true;
    usepicture(*Image1->picture());
}

void TMainForm::FormActivate() {
    popnode = 0;
    creatingnode = false;
    if (!firstactivation) return;

    setWindowTitle(QString::fromStdString("Gravlin " + getversiontext(programpath()) +
                                          " - Network Visualization Software"));
    registerselfpath("");
    loadformplacement(*this);
    loadprogrampaths();
    loaddrawingdefaults();
    takeshownsize();
    if (drawcanvas != nullptr) {
        drawcanvas->setbrushstyle(bsSolid);
        drawcanvas->setbrushcolor(clWhite);
        drawcanvas->fillrect(drawrect);
    }
    loadfoldersettings();
    changefolder(defaultfolder);
    if (!arguments.empty()) {
        try {
            handlecommandline(arguments);
        } catch (const std::exception& e) {
            errormsg(e.what());
        }
    }
    randomize();
    firstactivation = false;
    Memo1->hide();
    drawbanner();
    closestopdialog();
    Image1->update();
}

void TMainForm::drawbanner() {
    if (drawcanvas == nullptr) return;
    drawcanvas->textout(3, 5, bannertitle());
    drawcanvas->textout(3, 30, "Cite as: ");
    drawcanvas->textout(3, 45, bannerreference());
}

void TMainForm::handlecommandline(const std::vector<std::string>& args) {
    if (args.empty()) return;
    if (matchkey(args[0], "batch", true)) {
        std::string script;
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (i > 1) script += ' ';
            script += args[i];
        }
        lastfile.clear();
        actions.runbatch(script);
        // The Tabrix program hands scripts over under this name and leaves them to us.
        if (filenamepart(script) == "tabrix.txt") actions.deletefile(resolvefilename(script));
        return;
    }

    networkfile = args[0];
    switch (commandlinefiletype(args[0])) {
        case tcommandlinefile::dataset: {
            bool hascoords = false;
            const float minvalue = olderbuild ? 0.0001f : 0.00001f;
            if (!actions.loadnetwork(hascoords, 1, minvalue, 1E36f)) return;
            if (args.size() <= 2) actions.mdslayout(graph.np > 300, 1, 3, 0);
            break;
        }
        case tcommandlinefile::vna:
            vnafile = args[0];
            if (!actions.loadvna(args[0])) return;
            break;
        case tcommandlinefile::unknown:
            actions.showmessage("Unable to ascertain filetype -- make sure to use std extensions.");
            break;
    }
    if (!olderbuild) ComponentSpacing->setValue(componentdistance);
    if (args.size() >= 2) {
        attributefile = args[1];
        actions.loadattributes(1);
        // A dataset network holds only "ID", and a failed load less: colour only when the
        // attribute file gave the network a second attribute.
        if (graph.alist.count() > 2) graph.colorbyattrib(2);
    }
    if (args.size() >= 3) {
        coordinatesfile = args[2];
        actions.loadcoordinates(1);
    }
    graph.draw(true);
    Image1->update();
}

void TMainForm::FormResize() {
    const QSize area = Image1->size();
    if (area == lastdrawingsize_) return;
    lastdrawingsize_ = area;
    if (!networkloaded) return;
    tqtpicture& picture = Image1->makepicture(area.width(), area.height());
    usepicture(picture);
    drawrect = TRect{0, 0, picture.clientwidth(), picture.clientheight()};
    clearcanvas();
    // "Resize to fill area".
    drawrect = TRect{0, 0, picture.clientwidth(), picture.clientheight()};
    graph.repositiontofillscreen(false, true);
    graph.draw(true);
    Image1->update();
}

void TMainForm::FormClose() {
    // A layout still running sees the flag after its pass and ends; the close goes on.
    if (layoutrunning_) stoprequested = true;
    saveformplacement(*this);
    putregstring("DefaultFolder", defaultfolder);
}

bool TMainForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        try {
            FormActivate();
        } catch (const std::exception& error) {
            errormsg(error.what());
        }
    }
    return QMainWindow::event(e);
}

void TMainForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    placedrawing();
    try {
        FormResize();
    } catch (const std::exception& error) {
        errormsg(error.what());
    }
}

void TMainForm::closeEvent(QCloseEvent* e) {
    try {
        FormClose();
    } catch (const std::exception& error) {
        errormsg(error.what());
    }
    e->accept();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
    if (!layoutrunning_) return QMainWindow::eventFilter(watched, e);
    // While a layout runs only Stop (its button, or Esc) and closing the window act.
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool instopdialog = widget != nullptr && stopbuttondlg != nullptr &&
                              (widget == stopbuttondlg || stopbuttondlg->isAncestorOf(widget));
    switch (e->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
                stoprequested = true;
                return true;
            }
            return !instopdialog;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            return !instopdialog;
        default:
            return QMainWindow::eventFilter(watched, e);
    }
}

// ---- Host --------------------------------------------------------------------------------------

namespace {

QLabel* statuslabel(QStatusBar* bar) {
    return bar->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

std::string TMainForm::nodecounttext() const {
    return statuslabel(NumNodesStatus)->text().toStdString();
}

std::string TMainForm::tiecounttext() const {
    return statuslabel(NumTiesStatus)->text().toStdString();
}

void TMainForm::shownodecounttext(const std::string& text) {
    statuslabel(NumNodesStatus)->setText(QString::fromStdString(text));
}

void TMainForm::showtiecounttext(const std::string& text) {
    statuslabel(NumTiesStatus)->setText(QString::fromStdString(text));
}

void TMainForm::showstopdialog() {
    if (!layoutrunning_) {
        layoutrunning_ = true;
        qApp->installEventFilter(this);
    }
    if (stopbuttondlg != nullptr) {
        stopbuttondlg->settoolbarheight(ToolBar1->height());
        stopbuttondlg->show();
        stopbuttondlg->raise();
    }
}

void TMainForm::closestopdialog() {
    if (layoutrunning_) {
        layoutrunning_ = false;
        qApp->removeEventFilter(this);
    }
    if (stopbuttondlg != nullptr) stopbuttondlg->close();
}

void TMainForm::addstopmemoline(const std::string& line) {
    if (stopbuttondlg != nullptr) stopbuttondlg->addmemoline(line);
}

void TMainForm::showtextfile(const std::string& fn) {
    if (textdisplayfrm == nullptr) return;
    textdisplayfrm->loadfile(fn);
    textdisplayfrm->show();
    textdisplayfrm->raise();
}

}  // namespace gravlin

/*
 * Builds the main window and connects its widgets to the network core: a drawing surface that
 * shows an offscreen picture and turns mouse input into edit handlers, a side panel whose tie and
 * node controls forward to the selector objects, a popup menu, and one handler per menu or tool
 * bar command. Commands run through edit, tiecommand or nodecommand, which turn a std::exception
 * into an error message; the selector wrappers then refresh their controls from the selector
 * state. The form is also the core's host: it shows counts and captions, and it installs a message
 * service that copies progress lines into a hidden memo. While a layout runs (from holdinput or
 * showstopdialog until closestopdialog), its application-wide event filter lets only Stop, Esc and
 * window closes through. First activation does the one-time setup (placement, settings, a picture
 * at the shown size, the command line), and the globals drawimage and drawcanvas are pointed again
 * at each newly made picture.
 */
#include "ui/gv_mainform.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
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
#include <QWindow>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "lib/ucommon.h"
#include "lib/ukeys.h"
#include "lib/umessages.h"
#include "lib/uruntime.h"
#include "network/gv_batch.h"
#include "network/gv_commands.h"
#include "network/gv_layoutdlgs.h"
#include "network/gv_export.h"
#include "network/gv_openfile.h"
#include "network/ucomponents.h"
#include "network/ug2anneal.h"
#include "network/ug2kinemage.h"
#include "network/ug2minissa.h"
#include "network/ug2scaling.h"
#include "network/ug2simmelian.h"
#include "network/uholes.h"
#include "network/ukcores.h"
#include "network/gv_data.h"
#include "network/gv_mouseedits.h"
#include "network/gv_registry.h"
#include "network/ug2layout.h"
#include "network/ustarcommand.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"
#include "platform/qtmessages.h"
#include "platform/qtprinter.h"
#include "ui/colorchooser.h"
#include "ui/gv_startup.h"
#include "ui/checklistmodel.h"
#include "ui/filebrowser.h"
#include "ui/formevents.h"
#include "ui/gv_aboutbox.h"
#include "ui/gv_attribcolors.h"
#include "ui/gv_attriblabels.h"
#include "ui/gv_attriblayoutdlg.h"
#include "ui/gv_attribshapesdlg.h"
#include "ui/gv_arrowsizebyattr.h"
#include "ui/gv_catattribtorelation.h"
#include "ui/gv_centralitydlg.h"
#include "ui/gv_circledlg.h"
#include "ui/gv_collapsenodes.h"
#include "ui/gv_colorsbyattrib.h"
#include "ui/gv_componentsdlg.h"
#include "ui/gv_defaultfolderdlg.h"
#include "ui/gv_drawingoptions.h"
#include "ui/gv_edgelisteditor.h"
#include "ui/gv_findprogramdlg.h"
#include "ui/gv_keepdeletedlg.h"
#include "ui/gv_labelpositiondlg.h"
#include "ui/gv_printcommands.h"
#include "ui/gv_reversedlg.h"
#include "ui/gv_attribsizedlg.h"
#include "ui/gv_exportvecdlg.h"
#include "ui/gv_factionsdlg.h"
#include "ui/gv_groupbyattributedlg.h"
#include "ui/gv_groupbycontattribute.h"
#include "ui/gv_linecolors.h"
#include "ui/gv_linestyles.h"
#include "ui/gv_mdsdlg.h"
#include "ui/gv_nodeattribeditor.h"
#include "ui/gv_nodeattributeeditor.h"
#include "ui/gv_menus.h"
#include "ui/gv_newmangirvan.h"
#include "ui/gv_ordinationdlg.h"
#include "ui/gv_partitioncolorsdlg.h"
#include "ui/gv_pivotalmetricsdlg.h"
#include "ui/gv_polishclustering.h"
#include "ui/gv_precentralitydlg.h"
#include "ui/gv_prospectsandleversdlg.h"
#include "ui/gv_randomgraph.h"
#include "ui/gv_reciprocaltiesdlg.h"
#include "ui/gv_relationdlg.h"
#include "ui/gv_reversedirections.h"
#include "ui/gv_rotatedlg.h"
#include "ui/gv_savecludlg.h"
#include "ui/gv_savecompletevnadlg.h"
#include "ui/gv_setvaluedlgs.h"
#include "ui/gv_sizebyattrib.h"
#include "ui/gv_nodepropertiesdlg.h"
#include "ui/gv_egonetdlg.h"
#include "ui/gv_egonetviewer.h"
#include "ui/gv_quorlschartdlg.h"
#include "ui/gv_openfiledlg.h"
#include "ui/gv_stopbuttondlg.h"
#include "ui/gv_symmetrizedlg.h"
#include "ui/gv_textdisplay.h"

namespace gravlin {

// Set by the constructor before anything else runs and cleared by the destructor only while it
// still names this form, so a later form is never unset by an earlier one's teardown.
TMainForm* MainForm = nullptr;
// Mouse-edit state shared by the press, move and release handlers: popnode 0 means the press hit
// no node, and dragrect keeps the press point in Left/Top and the latest pointer position in
// Right/Bottom.
bool firstactivation = false;
int32_t popnode = 0;
bool mousedown = false;
bool mousemoved = false;
TMouseButton mousebutton = mbLeft;
TRect dragrect;

namespace {

// Hands addresethook a lambda that restores each of these globals to its start value. The comma
// expression yields true, so the registration runs once, while this namespace-scope constant is
// initialized.
const bool mainformresetregistered = (addresethook([] {
                                          firstactivation = false;
                                          popnode = 0;
                                          mousedown = false;
                                          mousemoved = false;
                                          mousebutton = mbLeft;
                                          dragrect = TRect{};
                                      }),
                                      true);

// Where creation puts the main window, frame included: 2 px in from the work area's top left,
// 2 px less wide and high than the area.
QRect createdframe() {
    // Without a primary screen, an 800×600 work area is assumed.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // For a work area of 1920×1040 at the origin, this gives QRect(2, 2, 1918, 1038). The origin
    // is the fixed point (2, 2) and does not move with the area's own offset.
    return QRect(2, 2, work.width() - 2, work.height() - 2);
}

// The design font: "MS Sans Serif" 8 pt, drawn with DejaVu Sans.
QFont designfont() {
    // The family comes from fontfamily(defaultfontname), and the size is fixed at 8 points. The
    // form sets this font as its own, so child widgets that set no font of their own inherit it.
    QFont font(fontfamily(defaultfontname));
    font.setPointSize(8);
    return font;
}

}  // namespace

std::string programcaption() {
    // The version text is read for the running program's path, so the caption and the banner
    // reference show the same version.
    return "Gravlin " + getversiontext(programpath()) + " - Network Visualization Software";
}

std::string bannertitle() {
    return "Gravlin visual network analysis software";
}

std::string bannerreference() {
    return "Gravlin " + getversiontext(programpath()) + ", Vantorel.";
}

// ---- Drawing surface ---------------------------------------------------------------------------

TDrawingImage::TDrawingImage(QWidget* parent) : QWidget(parent) {
    // Marked non-opaque so that Qt fills the background before paintEvent runs, which covers the
    // area outside a picture smaller than the widget and the case of no picture.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TDrawingImage::~TDrawingImage() = default;

tqtpicture& TDrawingImage::makepicture(int32_t width, int32_t height) {
    // Each call replaces the picture, and the old one is destroyed. Anything still pointing at it,
    // such as drawimage or drawcanvas, has to be pointed at the new one through usepicture, which
    // takeshownsize and refitdrawing do. A zero or negative size is clamped to 1, so a collapsed
    // layout still gets a 1×1 picture.
    picture_ = std::make_unique<tqtpicture>(std::max(width, 1), std::max(height, 1));
    // The network core draws without telling the window. Painting the picture hands its image
    // out, so the first figure drawn after a repaint starts the picture's painter again: a
    // repaint asked for then shows every change, also while a layout pumps events.
    picture_->setonchange([this] { update(); });
    // The new picture is blank until the core draws on it; the repaint shows it right away instead
    // of stale pixels.
    update();
    return *picture_;
}

void TDrawingImage::paintEvent(QPaintEvent*) {
    // Until makepicture has run, nothing is drawn over the background.
    if (!picture_) return;
    QPainter painter(this);
    // The image is drawn at its own size from the top-left corner and is not scaled to the widget.
    painter.drawImage(0, 0, picture_->image());
}

namespace {

// Maps Qt's buttons to the drawing's three. Any other button (back, forward, extra) yields
// nothing, so its press and release are dropped before they reach the edit handlers.
std::optional<TMouseButton> drawingbutton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return mbLeft;
        case Qt::RightButton:
            return mbRight;
        case Qt::MiddleButton:
            return mbMiddle;
        default:
            return std::nullopt;
    }
}

}  // namespace

void TDrawingImage::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Press and release use the button that changed. Positions are widget-relative, rounded to
    // whole pixels by toPoint.
    if (const auto button = drawingbutton(event->button())) emit mousedown(*button, at.x(), at.y());
}

void TDrawingImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Moves carry no button. With Qt's default of mouse tracking off, they arrive only while a
    // button is held; the move handler checks mousedown itself.
    emit mousemove(at.x(), at.y());
}

void TDrawingImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (const auto button = drawingbutton(event->button())) emit mouseup(*button, at.x(), at.y());
}

// ---- Command line ------------------------------------------------------------------------------

namespace {

// The load, showing the busy pointer while it reads.
template <typename... A>
std::function<bool(A...)> reading(bool (*load)(A...)) {
    // The returned std::function copies the function pointer and forwards its arguments unchanged.
    // The busyscope object lives for the whole call and ends on return or on a throw, so the busy
    // pointer is also cleared after a failed load.
    return [load](A... arguments) {
        const busyscope busy;
        return load(arguments...);
    };
}

}  // namespace

tcommandlineactions defaultcommandlineactions() {
    tcommandlineactions a;
    // A&&... is deduced from each loader's own signature, so one template serves the four loaders
    // with their different parameter lists.
    a.loadnetwork = reading(&gravlin::loadnetwork);
    a.loadvna = reading(&gravlin::loadvna);
    a.loadattributes = reading(&gravlin::loadattributes);
    a.loadcoordinates = reading(&gravlin::loadcoordinates);
    // Wraps the core's mdslayout in a lambda with the four-argument signature the action expects,
    // passing each argument through in the same order.
    a.mdslayout = [](bool usecurrent, int32_t criteria, int32_t compdist, int32_t proximities) {
        gravlin::mdslayout(usecurrent, criteria, compdist, proximities);
    };
    a.runbatch = [](const std::string& fn) { return gravlin::runbatch(fn); };
    // The error_code overload keeps a missing or locked file from throwing. The outcome is
    // dropped, so a file that cannot be removed stays without notice.
    a.deletefile = [](const std::string& fn) {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(fn), ec);
    };
    a.showmessage = [](const std::string& text) {
        // The command-line path reports through the message service as a plain box with only OK,
        // so in a headless run it goes wherever the installed service sends boxes.
        messages().box(boxkind::plain, text, boxbuttons::ok);
    };
    return a;
}

tcommandlinefile commandlinefiletype(const std::string& fn) {
    // Only two getfiletype results lead to a load: 2 is treated as a dataset and 6 as a VNA file.
    // Every other value, including one for a name with no known extension, gives unknown.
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

// Stands in front of the message service installed before the form: boxes, prompts, pumps and
// the busy pointer pass through, and progress lines also go into the form's hidden memo.
class TMainForm::progressroute : public messageservice {
public:
    // next_ is read before setmessageservice installs this route, so the route is placed in front
    // of whatever service was current. It therefore has to be built after the platform service is
    // installed, or there is nothing to forward to.
    explicit progressroute(TMainForm& form) : form_(form), next_(&messages()) {
        setmessageservice(this);
    }
    ~progressroute() override {
        // The previous service is put back only while this route is still the current one; if
        // another service has been installed over it, the chain is left alone. The next_ == this
        // test keeps the route from reinstalling itself as it goes.
        if (&messages() == this) setmessageservice(next_ == this ? nullptr : next_);
    }
    progressroute(const progressroute&) = delete;
    progressroute& operator=(const progressroute&) = delete;

    boxresult box(boxkind kind, const std::string& text, boxbuttons buttons) override {
        // Boxes, prompts, event pumping and the busy pointer pass straight to the next service;
        // only progress is intercepted.
        return next_->box(kind, text, buttons);
    }
    std::optional<std::string> askstring(const std::string& prompt) override {
        return next_->askstring(prompt);
    }
    std::optional<std::string> inputquery(const std::string& title, const std::string& prompt,
                                          const std::string& text) override {
        return next_->inputquery(title, prompt, text);
    }
    void progress(const std::string& text) override {
        // The memo gets the line first, then the next service still receives it, so progress shows
        // in both places. The null test covers progress sent before builddesign has created the
        // memo.
        if (form_.Memo1 != nullptr) form_.Memo1->appendPlainText(QString::fromStdString(text));
        next_->progress(text);
    }
    void processevents() override { next_->processevents(); }
    void busy(bool on) override { next_->busy(on); }

private:
    TMainForm& form_;
    messageservice* next_;
};

// ---- The form ----------------------------------------------------------------------------------

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    // Set before builddesign, so anything reached while the widgets are built can already find the
    // form through MainForm.
    MainForm = this;
    builddesign();
    // The route is created after builddesign because its progress lines go into Memo1, which
    // builddesign creates.
    route_ = std::make_unique<progressroute>(*this);
    // From here on, the core's host calls (counts, captions, the stop panel) land on this form;
    // the destructor removes it again.
    installnetworkhost(this);
    // The window sees keys before its controls, and holds input back while a layout runs.
    qApp->installEventFilter(this);
    // FormCreate comes last because it reads Image1's size and picture, which builddesign has
    // made.
    FormCreate();
}

TMainForm::~TMainForm() {
    // The filter goes first, so no event reaches a form that is being torn down.
    qApp->removeEventFilter(this);
    // The host is cleared only while it still names this form.
    if (&networkhost() == this) installnetworkhost(nullptr);
    // Resetting the route puts the earlier message service back before the memo it writes to is
    // destroyed with the form's children.
    route_.reset();
    // drawimage and drawcanvas are cleared only when they point at this form's picture, which is
    // destroyed with Image1; pointers to some other picture are left as they are.
    if (drawimage == Image1->picture()) {
        drawimage = nullptr;
        drawcanvas = nullptr;
    }
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::builddesign() {
    // A design caption only: the first activation replaces it with programcaption().
    setWindowTitle(QStringLiteral(" GRAVLIN - Network Visualization Software"));
    setFont(designfont());

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    // The fixed height is what lets builddesign work out the drawing's size as the client height
    // minus toolbarheight before any layout has run.
    ToolBar1->setFixedHeight(toolbarheight);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    // buildmenus fills the menu bar and tool bar. findcontrols later looks their widgets up by
    // object name, so those names must match.
    buildmenus(*this);

    auto* client = new QWidget(this);
    auto* row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    Image1 = new TDrawingImage(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    // With Ignored policies, the drawing takes whatever room the layout gives it instead of asking
    // for its picture's size. That keeps a large picture from pushing the window wider, and a
    // resize then drives refitdrawing.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Image1->setMinimumSize(1, 1);
    // The drawing holds the keyboard focus, so that no edit starts with a blinking caret.
    Image1->setFocusPolicy(Qt::StrongFocus);
    // The popup opens from the right button's release, after its redraw, not from a
    // context-menu event of the drawing.
    Image1->setContextMenuPolicy(Qt::PreventContextMenu);
    // Each drawing signal is wrapped in edit, so an exception from an edit handler becomes an
    // error box and the mouse state stays as the handler left it.
    connect(Image1, &TDrawingImage::mousedown, this, [this](TMouseButton b, int x, int y) {
        edit([=, this] { image1MouseDown(b, x, y); });
    });
    connect(Image1, &TDrawingImage::mousemove, this,
            [this](int x, int y) { edit([=, this] { Image1MouseMove(x, y); }); });
    connect(Image1, &TDrawingImage::mouseup, this, [this](TMouseButton b, int x, int y) {
        edit([=, this] { image1MouseUp(b, x, y); });
        // The popup opens only after the release handler has run and redrawn. It is skipped while
        // an event pump is nested, the same test that makes the handlers ignore input during a
        // run.
        if (b == mbRight && !pumping()) PopupMenu1->popup(Image1->mapToGlobal(QPoint(x, y)));
    });
    // Stretch 1 gives the drawing all the width the fixed side panel leaves.
    row->addWidget(Image1, 1);

    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // A fixed width means a window resize changes only the drawing's width.
    PageControl1->setFixedWidth(sidepanelwidth);
    PageControl1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    PageControl1->addTab(buildrelspage(), QStringLiteral("Rels"));
    PageControl1->addTab(buildnodespage(), QStringLiteral("Nodes"));
    row->addWidget(PageControl1);

    // Memo1 is never added to a layout and stays hidden. It only collects the progress lines that
    // progressroute appends.
    Memo1 = new QPlainTextEdit(client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->hide();

    setCentralWidget(client);
    // The popup and the selector connections come after both side pages exist, because they
    // connect to widgets and models those pages create.
    buildpopupmenu();
    connecttieselector();
    connectnodeselector();
    Image1->setFocus();
    // With an 800×600 design client, a 160 px side panel and a 30 px tool bar, the drawing and its
    // first picture would be 640×570.
    resize(designclientwidth, designclientheight);
    // Before the window is shown its layout has not run: give the drawing its design size.
    Image1->resize(designclientwidth - sidepanelwidth, designclientheight - toolbarheight);
    Image1->makepicture(designclientwidth - sidepanelwidth, designclientheight - toolbarheight);
}

void TMainForm::usepicture(tqtpicture& picture) {
    // The core draws through these globals, so they must follow every new picture; the old picture
    // is gone after makepicture.
    drawimage = &picture;
    drawcanvas = picture.canvas();
}

void TMainForm::placedrawing() {
    // activate lays out now instead of on the next event-loop pass, so Image1's size is up to date
    // when takeshownsize and FormResize read it.
    if (centralWidget() != nullptr && centralWidget()->layout() != nullptr) {
        centralWidget()->layout()->activate();
    }
}

void TMainForm::takeshownsize() {
    // Layout first, then the size is recorded so that the next FormResize for the same size does
    // nothing.
    placedrawing();
    lastdrawingsize_ = Image1->size();
    // The picture is remade at the shown size and the core's pointers are moved to it; drawrect
    // covers the whole new client area.
    tqtpicture& picture = Image1->makepicture(Image1->width(), Image1->height());
    usepicture(picture);
    drawrect = TRect{0, 0, picture.clientwidth(), picture.clientheight()};
}

void TMainForm::FormCreate() {
    // drawrect is taken from the design size that builddesign gave Image1, because the window has
    // not been shown yet.
    drawrect = TRect{0, 0, Image1->width(), Image1->height()};
    // Arms the one-time setup in FormActivate.
    firstactivation = true;
    // Placed once here before showing, and again in FormActivate once the window manager has added
    // its frame.
    placeframe(*this, createdframe());
    mousedown = false;
    mousemoved = false;
    graph.noneselected = true;
    // Until the first activation, the core draws into the design-size picture made by builddesign.
    usepicture(*Image1->picture());
}

void TMainForm::FormActivate() {
    // Each activation drops a pending popup node and a pending node creation; the setup below runs
    // only on the first one.
    popnode = 0;
    creatingnode = false;
    if (!firstactivation) return;

    setWindowTitle(QString::fromStdString(programcaption()));
    registerselfpath("");
    // Now that the window manager has framed the window, the frame fits as made.
    placeframe(*this, createdframe());
    // The saved placement is applied after the default frame, so it wins when one was stored.
    loadformplacement(*this);
    loadprogrampaths();
    loaddrawingdefaults();
    // The picture is made only after the placement is final, so it matches the window the user
    // sees.
    takeshownsize();
    // The new picture starts white across drawrect.
    if (drawcanvas != nullptr) {
        drawcanvas->setbrushstyle(bsSolid);
        drawcanvas->setbrushcolor(clWhite);
        drawcanvas->fillrect(drawrect);
    }
    loadfoldersettings();
    // changefolder uses the folder that loadfoldersettings has just read.
    changefolder(defaultfolder);
    // Start-up made the open-file dialog before showing this window.
    if (OpenFileDlg != nullptr) OpenFileDlg->core.browserfolder = defaultfolder;
    if (!arguments.empty()) {
        // A failure in the command line is shown and setup goes on, so the window still ends up
        // usable.
        try {
            handlecommandline(arguments);
        } catch (const std::exception& e) {
            errormsg(e.what());
        }
    }
    // In a headless run, the close is queued after the command line has run, and closemainwindow
    // skips the save prompt.
    if (headless) closemainwindow();
    randomize();
    if (egonetdlg != nullptr) {
        // Keeps the egonet dialog's y and sets its x so that its frame's right edge sits 1 px
        // inside the window's width; with a width of 1000 and a 300 px frame, x becomes 699.
        egonetdlg->move(width() - egonetdlg->frameGeometry().width() - 1, egonetdlg->y());
    }
    // Cleared only after the command line, so later activations skip the setup.
    firstactivation = false;
    Memo1->hide();
    // The banner greets an empty drawing; on a network loaded from the command line it would
    // cover nodes and go with the picture to the clipboard.
    if (!networkloaded) drawbanner();
    // Ends any run the command line left open: held input is released and the stop panel is
    // closed.
    closestopdialog();
    Image1->update();
}

void TMainForm::drawbanner() {
    // Three lines at x 3: the title at y 5, "Cite as: " at y 30 and the reference at y 45, drawn
    // on the current picture.
    if (drawcanvas == nullptr) return;
    drawcanvas->textout(3, 5, bannertitle());
    drawcanvas->textout(3, 30, "Cite as: ");
    drawcanvas->textout(3, 45, bannerreference());
}

void TMainForm::handlecommandline(const std::vector<std::string>& args) {
    // No arguments: nothing to do.
    if (args.empty()) return;
    if (matchkey(args[0], "batch", true)) {
        std::string script;
        // The words after the keyword are joined with single spaces, so {"batch", "my", "run.txt"}
        // yields the script name "my run.txt".
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (i > 1) script += ' ';
            script += args[i];
        }
        lastfile.clear();
        // An error that ends the script leaves it false.
        batchran = false;
        // batchran takes runbatch's result only when it returns; an exception leaves the false set
        // just before.
        batchran = actions.runbatch(script);
        // The Tabrix program hands scripts over under this name and leaves them to us.
        if (filenamepart(script) == "tabrix.txt") actions.deletefile(resolvefilename(script));
        return;
    }

    // networkfile is recorded before the type is known, even for a file that turns out unknown.
    networkfile = args[0];
    switch (commandlinefiletype(args[0])) {
        case tcommandlinefile::dataset: {
            bool hascoords = false;
            // Only the lower bound differs between builds: 0.0001 in the older build and 0.00001
            // otherwise, with 1E36 as the upper bound.
            const float minvalue = olderbuild ? 0.0001f : 0.00001f;
            // A failed load returns at once and skips attributes, coordinates, the caption and the
            // redraw.
            if (!actions.loadnetwork(hascoords, 1, minvalue, 1E36f)) return;
            // The automatic layout runs only when no coordinates file was given (two arguments or
            // fewer). Its first argument is true for more than 300 nodes: 301 nodes give true, 300
            // give false.
            if (args.size() <= 2) actions.mdslayout(graph.np > 300, 1, 3, 0);
            break;
        }
        case tcommandlinefile::vna:
            vnafile = args[0];
            // vnafile is set before the load, so it names the file even when the load fails and
            // returns.
            if (!actions.loadvna(args[0])) return;
            break;
        case tcommandlinefile::unknown:
            // An unknown type is reported but not fatal: the attribute and coordinates arguments
            // are still processed.
            actions.showmessage("Unable to ascertain filetype -- make sure to use std extensions.");
            break;
    }
    if (ComponentSpacing != nullptr) {
        // Only the user's changes are the spacing: a clamped display must not be written back.
        const QSignalBlocker blocker(ComponentSpacing);
        // The spin box shows the distance the load left.
        ComponentSpacing->setValue(componentdistance);
    }
    bool attributesloaded = false;
    if (args.size() >= 2) {
        attributefile = args[1];
        // The result is kept only to decide whether the caption names the attribute file.
        attributesloaded = actions.loadattributes(1);
        // A dataset network holds only "ID", and a failed load less: colour only when the
        // attribute file gave the network a second attribute.
        if (graph.alist.count() > 2) graph.colorbyattrib(2);
    }
    if (args.size() >= 3) {
        coordinatesfile = args[2];
        // The coordinates load's result is not checked; the redraw below runs either way.
        actions.loadcoordinates(1);
    }
    // Only a recognized network marks the file as saved and renames the window; an unknown one
    // keeps the caption it had.
    if (commandlinefiletype(args[0]) != tcommandlinefile::unknown) {
        marknetworksaved(args[0]);
        // Named as a network opened with File > Open is.
        setWindowTitle(QString::fromStdString(
            loadedcaption(args[0], attributesloaded ? attributefile : std::string())));
    }
    // The drawing is redrawn even when an earlier step failed to load.
    graph.draw(true);
    Image1->update();
}

void TMainForm::FormResize() {
    // Resize events that leave the drawing's size unchanged, such as the one after takeshownsize,
    // do nothing.
    if (Image1->size() == lastdrawingsize_) return;
    // Loads fit the network to the window too, so the places a file holds are only relative:
    // a refit for a new window size leaves nothing new to save.
    keepingunchanged([this] { refitdrawing(); });
}

void TMainForm::refitdrawing() {
    const QSize area = Image1->size();
    // The size is recorded even without a network; the picture then keeps its old size, and only a
    // size change after a load refits it.
    lastdrawingsize_ = area;
    if (!networkloaded) return;
    tqtpicture& picture = Image1->makepicture(area.width(), area.height());
    usepicture(picture);
    drawrect = TRect{0, 0, picture.clientwidth(), picture.clientheight()};
    // The clear comes after usepicture, so it fills the new picture and not the one just
    // destroyed.
    clearcanvas();
    // "Resize to fill area".
    drawrect = TRect{0, 0, picture.clientwidth(), picture.clientheight()};
    // The nodes are fitted to the new drawrect and drawn, and the result is shown at once.
    graph.repositiontofillscreen(false, true);
    graph.draw(true);
    Image1->update();
}

void TMainForm::FormClose() {
    // A layout still running sees the flag after its pass and ends; the close goes on.
    if (layoutrunning_) stoprequested = true;
    // Without a display the window's place says nothing about the user's screen.
    if (!headless) saveformplacement(*this);
    // The default folder is written on every close, headless or not.
    putregstring("DefaultFolder", defaultfolder);
}

void TMainForm::closemainwindow() {
    // A batch's "close" may be followed by a headless run's own: one close is enough. Neither
    // asks about unsaved changes.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible()) return;
            unattendedclose_ = true;
            close();
            unattendedclose_ = false;
        },
        Qt::QueuedConnection);
}

bool TMainForm::event(QEvent* e) {
    // Every activation of the window runs FormActivate. Its errors are shown, and the event still
    // goes to QMainWindow.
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
    // The base handler runs first, then the layout is settled, so FormResize compares Image1's new
    // size and not the previous one.
    QMainWindow::resizeEvent(e);
    placedrawing();
    try {
        FormResize();
    } catch (const std::exception& error) {
        errormsg(error.what());
    }
}

void TMainForm::closeEvent(QCloseEvent* e) {
    // A cancelled prompt or a failed save ignores the close, and the window stays open.
    if (!unattendedclose_ && !savechanges()) {
        e->ignore();
        return;
    }
    try {
        FormClose();
    } catch (const std::exception& error) {
        errormsg(error.what());
    }
    // FormClose's errors are shown but do not keep the window open.
    e->accept();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
    // A box that came up while a layout runs (closing asks to save changes) takes its own
    // input: held back, it could never be answered.
    if (!layoutrunning_ || inmodalbox(watched)) {
        // Key presses for the window's own controls go to FormKeyDown first; a key it uses is
        // consumed before the control sees it.
        if (e->type() == QEvent::KeyPress && previewskey(watched)) {
            const auto* key = static_cast<QKeyEvent*>(e);
            bool used = false;
            edit([&] { used = FormKeyDown(key->key(), key->modifiers()); });
            if (used) return true;
        }
        // Everything else is delivered normally.
        return QMainWindow::eventFilter(watched, e);
    }
    // While a layout runs only Stop (the panel's button, a dialog's own Stop button marked
    // "stopcontrol", or Esc) and closing the window act.
    auto* widget = qobject_cast<QWidget*>(watched);
    // Input reaches a window first and then the widget under it, where it is judged.
    if (widget == nullptr && e->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, e);
    // The stop panel, any widget inside it, and any widget with the stopcontrol property set count
    // as stop controls.
    const bool instopdialog =
        widget != nullptr &&
        ((runpanel_ != nullptr && (widget == runpanel_ || runpanel_->isAncestorOf(widget))) ||
         widget->property("stopcontrol").toBool());
    switch (e->type()) {
        case QEvent::Close:
            // Closing a dialog (its close box, Alt+F4) asks the run to stop; the window goes
            // once the run has ended, so that no run goes on behind a closed dialog.
            if (widget == nullptr || !widget->isWindow() || widget == this)
                return QMainWindow::eventFilter(watched, e);
            stoprequested = true;
            // QPointer becomes null if the window is destroyed before the run ends;
            // closestopdialog skips those.
            closeafterrun_.emplace_back(widget);
            e->ignore();
            return true;
        case QEvent::KeyPress:
            // Esc asks the run to stop wherever it is pressed, and is consumed.
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
                stoprequested = true;
                return true;
            }
            // Any other key reaches only stop controls; everywhere else it is dropped.
            return !instopdialog;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            // Mouse, wheel, shortcut and context-menu input is dropped except on stop controls.
            return !instopdialog;
        default:
            // Paint, timer and other events pass, so the window keeps drawing while the run goes
            // on.
            return QMainWindow::eventFilter(watched, e);
    }
}

bool TMainForm::inmodalbox(QObject* watched) const {
    // False when no modal widget is active or the main window itself is modal. During a run it is
    // also false for the modal that was active when the run began, so a dialog that started the
    // layout stays held while a box opened later takes its input.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == this || (layoutrunning_ && modal == runmodal_)) return false;
    // Window objects match by the modal's native window handle, widgets by their top-level window.
    if (auto* window = qobject_cast<QWindow*>(watched)) return window == modal->windowHandle();
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && widget->window() == modal;
}

bool TMainForm::previewskey(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys aimed at other top-level windows are not previewed.
    if (widget == nullptr || widget->window() != this) return false;
    // The panels docked in the window that are forms of their own (the Stop panel, the
    // factions panel) are the framed children of the window itself: their keys are their own.
    for (QWidget* w = widget; w != this; w = w->parentWidget()) {
        if (w->parentWidget() == this && qobject_cast<QFrame*>(w) != nullptr) return false;
    }
    return true;
}

// ---- Side panel: the tie and node selectors ----------------------------------------------------

namespace {

template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QToolButton* toolbutton(QWidget* parent, const char* name, const char* caption) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(QString::fromLatin1(caption));
    // Every side-panel tool button is a fixed 22×20.
    b->setFixedSize(22, 20);
    return b;
}

QLineEdit* smalledit(QWidget* parent, const char* name, const char* text, int width) {
    auto* e = named(new QLineEdit(QString::fromLatin1(text), parent), name);
    e->setFixedWidth(width);
    return e;
}

QComboBox* operatorbox(QWidget* parent, const char* name, const std::array<const char*, 5>& items) {
    auto* c = named(new QComboBox(parent), name);
    // Items keep their array order, and the first one is selected.
    for (const char* item : items) c->addItem(QString::fromLatin1(item));
    c->setCurrentIndex(0);
    return c;
}

QCheckBox* checkbox(QWidget* parent, const char* name, const char* caption, bool checked) {
    auto* c = named(new QCheckBox(QString::fromLatin1(caption), parent), name);
    c->setChecked(checked);
    return c;
}

QRadioButton* radiobutton(QWidget* parent, const char* name, const char* caption, bool checked) {
    auto* r = named(new QRadioButton(QString::fromLatin1(caption), parent), name);
    r->setChecked(checked);
    return r;
}

QHBoxLayout* rowof(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    for (QWidget* w : widgets) row->addWidget(w);
    // The trailing stretch keeps each row's widgets packed to the left.
    row->addStretch(1);
    return row;
}

QStatusBar* statusbar(QWidget* page, const char* name) {
    auto* status = named(new QStatusBar(page), name);
    status->setSizeGripEnabled(false);
    // addWidget reparents the label into the bar as a direct child, which is how statuslabel finds
    // it later. Stretch 1 lets it use the whole bar.
    status->addWidget(new QLabel(page), 1);
    return status;
}

QVBoxLayout* pagecolumn(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    // No bottom margin, so the status bar sits on the page's lower edge.
    column->setContentsMargins(2, 2, 2, 0);
    column->setSpacing(2);
    return column;
}

// Shows text unless the edit already holds it, so that typing keeps its caret.
void showtext(QLineEdit* edit, const std::string& text) {
    const QString q = QString::fromStdString(text);
    if (edit->text() != q) edit->setText(q);
}

}  // namespace

QWidget* TMainForm::buildrelspage() {
    auto* page = named(new QWidget(PageControl1), "RelsPage");
    RelsPage = page;
    QVBoxLayout* column = pagecolumn(page);
    CheckListBox1 = named(new QListView(page), "CheckListBox1");
    // The list shows tieselector.entries through the model; showtieselector's reload brings it up
    // to date after each command.
    relationsmodel_ = new checklistmodel(tieselector.entries, this);
    CheckListBox1->setModel(relationsmodel_);
    // Stretch 1 gives the relation list all the height the rows below leave.
    column->addWidget(CheckListBox1, 1);

    StepButton = toolbutton(page, "StepButton", "Dn");
    ts_UpBtn = toolbutton(page, "ts_UpBtn", "Up");
    ts_ClearBtn = toolbutton(page, "ts_ClearBtn", "Cl");
    ts_AllBtn = toolbutton(page, "ts_AllBtn", "All");
    RefreshTiesButton = toolbutton(page, "RefreshTiesButton", "R");
    column->addLayout(rowof({StepButton, ts_UpBtn, ts_ClearBtn, ts_AllBtn, RefreshTiesButton}));

    pOperator = operatorbox(page, "pOperator", tieoperatoritems);
    pOperator->setFixedWidth(52);
    pCutoff = smalledit(page, "pCutoff", "0", 40);
    column->addLayout(rowof({pOperator, pCutoff}));
    ts_plusbtn = toolbutton(page, "ts_plusbtn", "+");
    ts_minusbtn = toolbutton(page, "ts_minusbtn", "-");
    pIncrement = smalledit(page, "pIncrement", "1", 40);
    column->addLayout(rowof({ts_plusbtn, ts_minusbtn, pIncrement}));

    andbutton = radiobutton(page, "andbutton", "AND", false);
    orbutton = radiobutton(page, "orbutton", "OR", true);
    column->addLayout(rowof({andbutton, orbutton}));

    pLinkWeights = checkbox(page, "pLinkWeights", "Link wts -->", false);
    // Tristate, starting partly checked; the click handler maps the partial state to cbGrayed.
    pLinkWeights->setTristate(true);
    pLinkWeights->setCheckState(Qt::PartiallyChecked);
    pLinkWtsDec = smalledit(page, "pLinkWtsDec", "1", 24);
    column->addLayout(rowof({pLinkWeights, pLinkWtsDec}));
    ts_width = checkbox(page, "ts_width", "Width", false);
    ts_color = checkbox(page, "ts_color", "Color", false);
    column->addLayout(rowof({ts_width, ts_color}));
    SelfLoopsBox = checkbox(page, "SelfLoopsBox", "Self-Loops", true);
    column->addWidget(SelfLoopsBox);

    ColorBox1 = named(new QComboBox(page), "ColorBox1");
    // Items follow namedcolors' order, so a combo index is also an index into namedcolors. The
    // fixed width is the one fitting the longest name.
    for (const tnamedcolor& c : namedcolors) ColorBox1->addItem(QString::fromLatin1(c.name));
    ColorBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ColorBox1->setFixedWidth(ColorBox1->sizeHint().width());
    auto* sizelabel = new QLabel(QStringLiteral("Size:"), page);
    // The line size starts empty.
    ts_linesize = smalledit(page, "ts_linesize", "", 28);
    column->addLayout(rowof({ColorBox1, sizelabel, ts_linesize}));
    SaveAsNewRelationBtn = named(new QPushButton(QStringLiteral("Save As New Relation"), page),
                                 "SaveAsNewRelationBtn");
    column->addWidget(SaveAsNewRelationBtn);

    NumTiesStatus = statusbar(page, "NumTiesStatus");
    column->addWidget(NumTiesStatus);
    return page;
}

QWidget* TMainForm::buildnodespage() {
    auto* page = named(new QWidget(PageControl1), "NodesPage");
    NodesPage = page;
    QVBoxLayout* column = pagecolumn(page);
    NS_ComboBox1 = named(new QComboBox(page), "NS_ComboBox1");
    column->addWidget(NS_ComboBox1);
    NS_CheckListBox1 = named(new QListView(page), "NS_CheckListBox1");
    // The node values list shows nodeselector.values and is reloaded by shownodeselector.
    valuesmodel_ = new checklistmodel(nodeselector.values, this);
    NS_CheckListBox1->setModel(valuesmodel_);
    column->addWidget(NS_CheckListBox1, 1);

    NS_AllButton = toolbutton(page, "NS_AllButton", "a");
    NS_InverseButton = toolbutton(page, "NS_InverseButton", "i");
    NS_StepButton = toolbutton(page, "NS_StepButton", "s");
    NS_CumStepButton = toolbutton(page, "NS_CumStepButton", "c");
    ControlDeleteButton = toolbutton(page, "ControlDeleteButton", "^D");
    // The tooltip takes the text of controldeletehint.
    ControlDeleteButton->setToolTip(QString::fromLatin1(controldeletehint));
    NS_RefreshButton = toolbutton(page, "NS_RefreshButton", "R");
    column->addLayout(rowof({NS_AllButton, NS_InverseButton, NS_StepButton, NS_CumStepButton,
                             ControlDeleteButton, NS_RefreshButton}));

    NS_pOperator = operatorbox(page, "NS_pOperator", nodeoperatoritems);
    NS_pOperator->setFixedWidth(46);
    NS_pcutoff = smalledit(page, "NS_pcutoff", "0", 40);
    NS_pDichBtn = toolbutton(page, "NS_pDichBtn", "!");
    column->addLayout(rowof({NS_pOperator, NS_pcutoff, NS_pDichBtn}));

    pns_new = radiobutton(page, "pns_new", "New", true);
    pns_and = radiobutton(page, "pns_and", "And", false);
    pns_or = radiobutton(page, "pns_or", "Or", false);
    column->addLayout(rowof({pns_new, pns_and, pns_or}));
    ns_color = checkbox(page, "ns_color", "Color", false);
    ns_Size = checkbox(page, "ns_Size", "Size", false);
    pZeroBase = checkbox(page, "pZeroBase", "0", false);
    column->addLayout(rowof({ns_color, ns_Size, pZeroBase}));
    ns_Shape = checkbox(page, "ns_Shape", "Shape", false);
    pAutoLabel = checkbox(page, "pAutoLabel", "Label", false);
    column->addLayout(rowof({ns_Shape, pAutoLabel}));

    NumNodesStatus = statusbar(page, "NumNodesStatus");
    column->addWidget(NumNodesStatus);
    return page;
}

void TMainForm::tiecommand(const std::function<void()>& operation) {
    try {
        // The operation's std::exception becomes an error box, and the controls are refreshed from
        // the selector either way, so they show whatever state a failed command left.
        operation();
    } catch (const std::exception& e) {
        errormsg(e.what());
    }
    showtieselector();
}

void TMainForm::nodecommand(const std::function<void()>& operation) {
    try {
        // The node-side counterpart: errors are shown, and the node controls are refreshed
        // afterwards.
        operation();
    } catch (const std::exception& e) {
        errormsg(e.what());
    }
    shownodeselector();
}

void TMainForm::connecttieselector() {
    ttieselector& ts = tieselector;
    // Binds a button's click to a no-argument ttieselector member function, run through
    // tiecommand.
    auto onclick = [this](QAbstractButton* b, void (ttieselector::*op)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, op] { tiecommand([this, op] { (tieselector.*op)(); }); });
    };
    onclick(StepButton, &ttieselector::StepButton);
    onclick(ts_UpBtn, &ttieselector::ts_UpBtn);
    onclick(ts_ClearBtn, &ttieselector::ts_ClearBtn);
    onclick(ts_AllBtn, &ttieselector::ts_AllBtn);
    onclick(RefreshTiesButton, &ttieselector::RefreshTieSelector);
    onclick(ts_plusbtn, &ttieselector::ts_plusbtn);
    onclick(ts_minusbtn, &ttieselector::ts_minusbtn);
    onclick(SaveAsNewRelationBtn, &ttieselector::SaveAsNewRelationBtn);
    connect(relationsmodel_, &checklistmodel::checkclicked, this,
            [this, &ts](int row) { tiecommand([&ts, row] { ts.CheckListBox1ClickCheck(row); }); });
    connect(pOperator, &QComboBox::activated, this, [this, &ts](int index) {
        // The highlighted relation row goes with the operator; with no current row, QModelIndex
        // gives -1.
        const int item = CheckListBox1->currentIndex().row();
        tiecommand([&ts, index, item] { ts.pOperatorChange(index, item); });
    });
    connect(pCutoff, &QLineEdit::textEdited, this,
            [&ts](const QString& text) { ts.cutofftext = text.toStdString(); });
    connect(pCutoff, &QLineEdit::returnPressed, this,
            [this, &ts] { tiecommand([&ts] { ts.pCutoffKeyPress(13); }); });
    connect(pIncrement, &QLineEdit::textEdited, this,
            [&ts](const QString& text) { ts.incrementtext = text.toStdString(); });
    // Leaving either the increment or the link-weight decimals edit runs pIncrementExit.
    auto incrementexit = [this, &ts] { tiecommand([&ts] { ts.pIncrementExit(); }); };
    connect(pIncrement, &QLineEdit::editingFinished, this, incrementexit);
    connect(pLinkWtsDec, &QLineEdit::editingFinished, this, incrementexit);
    connect(pLinkWtsDec, &QLineEdit::textEdited, this, [this, &ts](const QString& text) {
        // The decimals text is applied on every keystroke, not only on exit.
        tiecommand([&ts, text] { ts.pLinkWtsDecChange(text.toStdString()); });
    });
    // The two radio buttons share one parent and so exclude each other: choosing OR turns AND off
    // and sets andmode false.
    connect(andbutton, &QRadioButton::toggled, this, [&ts](bool on) { ts.andmode = on; });
    connect(pLinkWeights, &QCheckBox::clicked, this, [this, &ts] {
        const Qt::CheckState state = pLinkWeights->checkState();
        // Checked gives cbChecked, unchecked cbUnchecked, and the partial state cbGrayed.
        ts.linkweights = state == Qt::Checked ? cbChecked
                         : state == Qt::Unchecked ? cbUnchecked : cbGrayed;
        tiecommand([&ts] { ts.pLinkWeights(); });
    });
    connect(ts_color, &QCheckBox::clicked, this,
            [this, &ts](bool on) { tiecommand([&ts, on] { ts.ts_color(on); }); });
    connect(ts_width, &QCheckBox::clicked, this,
            [this, &ts](bool on) { tiecommand([&ts, on] { ts.ts_width(on); }); });
    connect(SelfLoopsBox, &QCheckBox::clicked, this,
            [this, &ts](bool on) { tiecommand([&ts, on] { ts.SelfLoopsBox(on); }); });
    connect(ColorBox1, &QComboBox::activated, this, [this, &ts](int index) {
        // An index outside namedcolors, such as -1, is ignored.
        if (index < 0 || index >= int(namedcolors.size())) return;
        tiecommand([&ts, index] { ts.ColorBox1Select(namedcolors[std::size_t(index)].color); });
    });
    connect(ts_linesize, &QLineEdit::textEdited, this, [this, &ts](const QString& text) {
        tiecommand([&ts, text] { ts.ts_linesizeChange(text.toStdString()); });
    });
}

void TMainForm::connectnodeselector() {
    tnodeselector& ns = nodeselector;
    auto onclick = [this](QAbstractButton* b, void (tnodeselector::*op)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, op] { nodecommand([this, op] { (nodeselector.*op)(); }); });
    };
    onclick(NS_AllButton, &tnodeselector::NS_AllButton);
    onclick(NS_InverseButton, &tnodeselector::NS_InverseButton);
    onclick(NS_StepButton, &tnodeselector::NS_StepButton);
    onclick(NS_CumStepButton, &tnodeselector::NS_CumStepButton);
    onclick(NS_pDichBtn, &tnodeselector::NS_pDichBtn);
    onclick(ControlDeleteButton, &tnodeselector::ControlDeleteButton);
    onclick(NS_RefreshButton, &tnodeselector::NS_RefreshButton);
    // Unlike the tie list, the node list's handler gets no row: the selector reads the values
    // itself.
    connect(valuesmodel_, &checklistmodel::checkclicked, this,
            [this, &ns] { nodecommand([&ns] { ns.NS_CheckListBox1Click(); }); });
    connect(NS_ComboBox1, &QComboBox::activated, this,
            [this, &ns](int index) {
                nodecommand([&ns, index] { ns.NS_ComboBox1Change(index); });
            });
    // The operator index is only stored; a cutoff entered with Enter uses it.
    connect(NS_pOperator, &QComboBox::activated, this, [&ns](int index) { ns.opindex = index; });
    connect(NS_pcutoff, &QLineEdit::textEdited, this,
            [&ns](const QString& text) { ns.cutofftext = text.toStdString(); });
    connect(NS_pcutoff, &QLineEdit::returnPressed, this,
            [this, &ns] { nodecommand([&ns] { ns.NS_pcutoffKeyPress(13); }); });
    auto mode = [&ns](tnodeselector::tmode m) {
        return [&ns, m](bool on) {
            // Only the button turned on writes the mode; the one turned off is ignored, so the
            // order of the toggled signals does not matter.
            if (on) ns.mode = m;
        };
    };
    connect(pns_new, &QRadioButton::toggled, this, mode(tnodeselector::newmode));
    connect(pns_and, &QRadioButton::toggled, this, mode(tnodeselector::andmode));
    connect(pns_or, &QRadioButton::toggled, this, mode(tnodeselector::ormode));
    // Binds a checkbox's clicked state to a tnodeselector member that takes a bool, through
    // nodecommand.
    auto onbox = [this](QCheckBox* box, void (tnodeselector::*op)(bool)) {
        connect(box, &QCheckBox::clicked, this,
                [this, op](bool on) { nodecommand([this, op, on] { (nodeselector.*op)(on); }); });
    };
    onbox(ns_color, &tnodeselector::ns_color);
    onbox(ns_Size, &tnodeselector::ns_Size);
    onbox(pZeroBase, &tnodeselector::pZeroBase);
    onbox(ns_Shape, &tnodeselector::ns_Shape);
    onbox(pAutoLabel, &tnodeselector::pAutoLabel);
}

void TMainForm::showtieselector() {
    // The list is reloaded from tieselector.entries, then the operator index and the three texts
    // are copied back from the selector.
    relationsmodel_->reload();
    // Keeps the programmatic index change from emitting the combo's signals.
    const QSignalBlocker block(pOperator);
    pOperator->setCurrentIndex(tieselector.opindex);
    showtext(pCutoff, tieselector.cutofftext);
    showtext(pIncrement, tieselector.incrementtext);
    showtext(pLinkWtsDec, tieselector.linkwtsdectext);
}

void TMainForm::shownodeselector() {
    {
        // The attribute combo is rebuilt from the selector's names with its signals blocked, so
        // the clear and the adds do not reach the selector.
        const QSignalBlocker block(NS_ComboBox1);
        NS_ComboBox1->clear();
        for (const std::string& name : nodeselector.attributes)
            NS_ComboBox1->addItem(QString::fromStdString(name));
        NS_ComboBox1->setCurrentIndex(nodeselector.attribute);
    }
    // Reloaded after the combo, so the values shown belong to the selected attribute.
    valuesmodel_->reload();
}

void TMainForm::RefreshTieSelector() {
    // Public wrappers for code outside the form: each runs one selector operation through
    // tiecommand or nodecommand, with the same error handling and refresh as the panel's controls.
    tiecommand([this] { tieselector.RefreshTieSelector(); });
}

void TMainForm::ts_apply() {
    tiecommand([this] { tieselector.ts_apply(); });
}

void TMainForm::ts_reset() {
    tiecommand([this] { tieselector.ts_reset(); });
}

void TMainForm::NS_RefreshButtonClick() {
    nodecommand([this] { nodeselector.NS_RefreshButton(); });
}

void TMainForm::NS_setcheckboxes() {
    nodecommand([this] { nodeselector.NS_setcheckboxes(); });
}

void TMainForm::NS_Apply() {
    nodecommand([this] { nodeselector.NS_Apply(); });
}

void TMainForm::ns_reset() {
    nodecommand([this] { nodeselector.ns_reset(); });
}

// ---- Mouse editing, keys and the popup menu -----------------------------------------------------

void TMainForm::buildpopupmenu() {
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    auto item = [this](QMenu* menu, const char* name, const char* caption,
                       void (TMainForm::*handler)()) {
        // Each action is named, tagged with its handler's name (for example "Delete1Click" for
        // "Delete1") under handlerproperty, and connected to its handler through edit.
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setProperty(handlerproperty, QString::fromLatin1(name) + QStringLiteral("Click"));
        connect(a, &QAction::triggered, this,
                [this, handler] { edit([this, handler] { (this->*handler)(); }); });
        return a;
    };
    Properties2 = item(PopupMenu1, "Properties2", "&Attributes", &TMainForm::Properties2Click);
    SiZe13 = item(PopupMenu1, "SiZe13", "Si&ze", &TMainForm::SiZe13Click);
    Color15 = item(PopupMenu1, "Color15", "&Color", &TMainForm::Color15Click);
    Labelvisible1 =
        item(PopupMenu1, "Labelvisible1", "&Label visible", &TMainForm::Labelvisible1Click);
    Egonet1 = item(PopupMenu1, "Egonet1", "&Egonet", &TMainForm::Egonet1Click);
    Coalesce1 = item(PopupMenu1, "Coalesce1", "Coalesce", &TMainForm::Coalesce1Click);
    Delete1 = item(PopupMenu1, "Delete1", "&Delete", &TMainForm::Delete1Click);
    // A submenu; its two items act on the pressed node's colour or shape.
    Selectsame1 = named(PopupMenu1->addMenu(QStringLiteral("&Select same ..")), "Selectsame1");
    Color16 = item(Selectsame1, "Color16", "Color", &TMainForm::Color16Click);
    Shape2 = item(Selectsame1, "Shape2", "Shape", &TMainForm::Shape2Click);
    AddTie1 = item(PopupMenu1, "AddTie1", "Add &Tie", &TMainForm::AddTie1Click);
    DeleteLine1 = item(PopupMenu1, "DeleteLine1", "Delete line(s)", &TMainForm::DeleteLine1Click);
}

void TMainForm::edit(const std::function<void()>& operation) {
    // Only std::exception is caught; other exceptions leave the handler.
    try {
        operation();
    } catch (const std::exception& e) {
        errormsg(e.what());
    }
}

bool TMainForm::pumping() {
    // True while a nested event pump runs, for example while a layout processes events between its
    // passes.
    return qtmessageservice().pumpdepth() > 0;
}

void TMainForm::image1MouseDown(TMouseButton button, int32_t X, int32_t Y) {
    // Records whether this press counts, so that a release whose press arrived during pumping is
    // ignored as well.
    pressseen_ = !pumping();
    if (!pressseen_) return;
    // Before the test for an empty network, so that the first node of one can be made.
    if (creatingnode) {
        graph.addnode(X, Y, "");
        graph.draw(true);
        datachanged();
        creatingnode = false;
        return;
    }
    // With no nodes there is nothing to select or drag.
    if (graph.np == 0) return;
    mousemoved = false;
    mousedown = true;
    mousebutton = button;
    fillworkinglist();
    // 0 when the press hit no node.
    popnode = graph.onpoint(X, Y);
    // A left press anchors the band as a zero-size rectangle at the press point; other buttons
    // keep the old one.
    if (button == mbLeft) dragrect = TRect{X, Y, X, Y};
}

void TMainForm::Image1MouseMove(int32_t X, int32_t Y) {
    // Moves count only between a handled press and its release.
    if (!mousedown || pumping()) return;
    mousemoved = true;
    // Right or middle drags only mark the press as moved.
    if (mousebutton != mbLeft) return;
    if (popnode != 0) {
        // A node under the press follows the pointer directly.
        graph.movepoint(popnode, X, Y);
        return;
    }
    // The band is drawn with its corners in order: a band drawn leftward or upward would
    // otherwise show nothing and select nothing.
    if (drawcanvas == nullptr) return;
    // The old band is drawn again before the corner moves and the new band after, the paired
    // drawing this focus rectangle relies on to take away the previous band.
    drawcanvas->drawfocusrect(bandrect(dragrect));
    dragrect.Right = X;
    dragrect.Bottom = Y;
    drawcanvas->drawfocusrect(bandrect(dragrect));
}

void TMainForm::image1MouseUp(TMouseButton, int32_t X, int32_t Y) {
    // Ignored when the press was not handled or when an event pump is nested.
    if (!pressseen_ || pumping()) return;
    pressseen_ = false;
    mousedown = false;
    // Only a left release acts; a right release leads to the popup in the drawing's signal
    // handler.
    if (mousebutton == mbLeft) {
        // A number left from an earlier, larger network counts as no node.
        const int32_t p = validnode(popnode);
        if (mousemoved) {
            enddrag(p, X, Y);
        } else {
            // A click without movement selects by the node under the pointer, 0 when there is
            // none.
            clickselect(p);
        }
    }
    // The drawing is redrawn after every handled release, whatever the button.
    graph.draw(true);
}

void TMainForm::enddrag(int32_t p, int32_t X, int32_t Y) {
    mousemoved = false;
    if (p != 0) {
        // Followers move by the offset from the press point: a press at (100, 50) and a release at
        // (130, 40) give (30, -10).
        movefollowers(p, X - dragrect.Left, Y - dragrect.Top);
        if (drawcanvas != nullptr) {
            // The canvas's pen and brush go back to solid copy mode after the drag.
            drawcanvas->setpenstyle(psSolid);
            drawcanvas->setpenmode(pmCopy);
            drawcanvas->setbrushstyle(bsSolid);
        }
        return;
    }
    dragrect.Right = X;
    dragrect.Bottom = Y;
    // The final band is drawn once more so that it disappears, then nodes are selected inside it
    // with its corners put in order.
    const TRect band = bandrect(dragrect);
    if (drawcanvas != nullptr) drawcanvas->drawfocusrect(band);
    selectband(band);
}

bool TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    switch (key) {
        case Qt::Key_Escape:
            // Esc requests a stop but returns false, so the key still reaches the focused control.
            stoprequested = true;
            return false;
        case Qt::Key_Delete:
            // Delete is consumed even when it does nothing because of a pump or a missing opener.
            if (!pumping() && opendeletenodes) {
                if (ctrl) {
                    opendeletenodes(2, 0);  // "Inactive nodes", "dead"
                } else {
                    opendeletenodes(1, 1);  // "All active nodes", "inactive"
                }
            }
            return true;
        case Qt::Key_Z:
            // The older build keeps no stack of active sets: the key goes on to the control.
            if (!ctrl || olderbuild) return false;
            // Ctrl+Z restores the last pushed active set; during a pump it is consumed without
            // acting.
            if (!pumping()) popactivenodes();
            return true;
        default:
            return false;
    }
}

void TMainForm::contextMenuEvent(QContextMenuEvent* e) {
    // Context-menu requests on the window outside the drawing open the same popup, with popnode as
    // the last press left it.
    if (!pumping()) PopupMenu1->popup(e->globalPos());
}

void TMainForm::Properties2Click() {
    if (nodepropertiesdlg == nullptr) return;
    // The dialog is closed before popnode changes and shown again only for a valid node, so a
    // press off any node leaves it closed.
    nodepropertiesdlg->close();
    nodepropertiesdlg->popnode = validnode(popnode);
    if (nodepropertiesdlg->popnode != 0) nodepropertiesdlg->show();
}

void TMainForm::SiZe13Click() {
    // The popup items act on popuptargets(popnode), the targets derived from the pressed node.
    growtargets(popuptargets(popnode));
}

void TMainForm::Color15Click() {
    // The targets are taken before the dialog: coming back from it reactivates the window.
    const std::vector<int32_t> targets = popuptargets(popnode);
    // The chooser starts at the default node colour; cancelling leaves the targets unchanged.
    if (const std::optional<TColor> color = chooser().choose(colortorgb(nodecolor), this)) {
        colortargets(targets, *color);
    }
}

void TMainForm::Labelvisible1Click() {
    togglelabels(popuptargets(popnode));
}

void TMainForm::Egonet1Click() {
    egonet(popuptargets(popnode));
}

void TMainForm::Coalesce1Click() {
    coalesceselected();
}

void TMainForm::Delete1Click() {
    deletetargets(popuptargets(popnode));
}

void TMainForm::Color16Click() {
    selectsame(popnode, true);
}

void TMainForm::Shape2Click() {
    selectsame(popnode, false);
}

void TMainForm::AddTie1Click() {
    std::vector<int32_t> relations;
    // Relations are numbered from 1: checked entries [on, off, on] give {1, 3}.
    for (std::size_t k = 0; k < tieselector.entries.size(); ++k) {
        if (tieselector.entries[k].checked) relations.push_back(int32_t(k) + 1);
    }
    addtiesamongselected(relations);
}

void TMainForm::DeleteLine1Click() {
    deletelines();
}

void TMainForm::SpeedButton7Click() {
    // Only arms the flag; the next handled press on the drawing makes the node.
    creatingnode = true;
}

void TMainForm::SpeedButton8Click() {
    // Both arguments are -1 for this entry to the delete dialog.
    if (opendeletenodes) opendeletenodes(-1, -1);
}

void TMainForm::RestoreAllButtonClick() {
    if (opendeleteties) opendeleteties();
}

void TMainForm::Reset1Click() {
    // The reset runs only when the save prompt is not cancelled and no save failed.
    if (savechanges()) resetnetwork();
}

void TMainForm::resetnetwork() {
    // The network is cleared first, then the cutoff text is set to "0" and shown, both selectors
    // are reset, the counts are redrawn, the attribute colours dialog is closed, and the caption
    // goes back to the program's.
    clearnetwork();
    settiecutofftext("0");
    ts_reset();
    ns_reset();
    shownodecount();
    showtiecount();
    if (Attribcolorsdlg2 != nullptr) Attribcolorsdlg2->closeform();
    setWindowTitle(QString::fromStdString(programcaption()));
}

// ---- Menu and tool bar commands -------------------------------------------------------------

namespace {

template <typename F>
F* formof(tprogramforms* forms, std::unique_ptr<F> tprogramforms::*member) {
    // Null when the form table or the member is null, so callers test once.
    return forms != nullptr ? (forms->*member).get() : nullptr;
}

// A form shown beside the main window, without waiting.
template <typename F>
void showform(tprogramforms* forms, std::unique_ptr<F> tprogramforms::*member) {
    if (F* form = formof(forms, member)) {
        // Shown without waiting and raised above the main window.
        form->show();
        form->raise();
    }
}

// A form opened modally; whether it closed with OK.
template <typename F>
bool openform(tprogramforms* forms, std::unique_ptr<F> tprogramforms::*member) {
    F* form = formof(forms, member);
    // Runs modally; a missing form counts as not accepted.
    return form != nullptr && form->exec() == QDialog::Accepted;
}

void redraw() {
    // Redraws the network on the current picture.
    graph.draw(true);
}

// The spring dialog's state as the command cores read it, and back.
tspringoptions springoptionsof(const TMdsDlg& dlg) {
    // The three combo indices and the two texts are read as shown in the dialog.
    tspringoptions options;
    options.criteria = dlg.pCriteria->currentIndex();
    options.startingconfig = dlg.pstartingconfig->currentIndex();
    options.proximities = dlg.pProximities->currentIndex();
    options.maxit = dlg.pMaxit->text().toStdString();
    options.compdist = dlg.pcompdist->text().toStdString();
    return options;
}

void showspringoptions(TMdsDlg& dlg, const tspringoptions& options) {
    // Only the three indices are written back; the iteration and component-distance texts are left
    // as they were.
    dlg.pCriteria->setCurrentIndex(options.criteria);
    dlg.pstartingconfig->setCurrentIndex(options.startingconfig);
    dlg.pProximities->setCurrentIndex(options.proximities);
}

// The tool bar's switch dialogs, preset from their button and opened.
template <typename F>
bool openswitch(tprogramforms* forms, std::unique_ptr<F> tprogramforms::*member, bool on) {
    F* form = formof(forms, member);
    if (form == nullptr) return false;
    // The dialog is preset from the button's check state and run modally. Its switch state is
    // returned whether it closed with OK or not.
    form->preset(on);
    form->exec();
    return form->ison();
}

// The complete VNA save dialog, preset and opened; whether it closed with OK.
bool opensavevna(tprogramforms* forms) {
    TSaveCompleteVNAdlg* dlg = formof(forms, &tprogramforms::savecompletevnadlg);
    if (dlg == nullptr) return false;
    // Preset before each opening, so the dialog starts from the current state.
    dlg->preset();
    return dlg->exec() == QDialog::Accepted;
}

}  // namespace

bool TMainForm::savechanges() {
    // Headless runs and unchanged networks go ahead without a prompt.
    if (headless || !networkchanged()) return true;
    // The prompt names the saved file's name part, or "Untitled" when there is none.
    const std::string name = savedfile.empty() ? "Untitled" : filenamepart(savedfile);
    const boxresult answer =
        messages().box(boxkind::plain, "Save changes to " + name + "?", boxbuttons::yesnocancel);
    // No goes ahead without saving; Cancel or a closed box stops the command.
    if (answer == boxresult::no) return true;
    if (answer != boxresult::yes) return false;
    // A save that failed has said why and left the changes unsaved: the command stops too.
    return opensavevna(forms) && !networkchanged();
}

void TMainForm::runcommand(void (TMainForm::*handler)(), bool always) {
    // While an event pump is nested, commands run only when always is set.
    if (!always && pumping()) return;
    edit([this, handler] { (this->*handler)(); });
}

void TMainForm::findcontrols() {
    // Controls made by buildmenus are found by object name; a name that is not found leaves its
    // pointer null.
    auto button = [this](const char* name) {
        return ToolBar1->findChild<QToolButton*>(QString::fromLatin1(name));
    };
    auto action = [this](const char* name) {
        return MainMenu->findChild<QAction*>(QString::fromLatin1(name));
    };
    ComponentSpacing = ToolBar1->findChild<QSpinBox*>(QStringLiteral("ComponentSpacing"));
    // The spin box also serves as CompDistEditBtn.
    CompDistEditBtn = ComponentSpacing;
    SpeedButton7 = button("SpeedButton7");
    SpeedButton8 = button("SpeedButton8");
    RestoreAllButton = button("RestoreAllButton");
    SelfLoopsButton = button("SelfLoopsButton");
    LabelsButton = button("LabelsButton");
    ArrowHeadsButton = button("ArrowHeadsButton");
    EdgeWeightButton = button("EdgeWeightButton");
    plabelvisible = action("plabelvisible");
    pEdgeLabels = action("pEdgeLabels");
}

// ---- File ----

namespace {

// The open-file dialog with kind and format set (format -1 leaves it), opened.
void openfiledialog(int32_t kind, int32_t format) {
    if (OpenFileDlg == nullptr) return;
    // The kind is always set; format -1 keeps the dialog's current format. The dialog shows the
    // core's state before it opens.
    OpenFileDlg->core.setkind(kind);
    if (format >= 0) OpenFileDlg->core.setformat(format);
    OpenFileDlg->showstate();
    OpenFileDlg->exec();
}

// The stored default extensions ("*.bmp", ".##h", "emf") as the text after their last point.
std::string extensionof(const std::string& stored) {
    const std::size_t dot = stored.rfind('.');
    // Only the text after the last point is kept: "a.b.c" gives "c".
    return dot == std::string::npos ? stored : stored.substr(dot + 1);
}

// A save browser in the current folder that asks before replacing a file; nothing when
// cancelled.
std::optional<std::string> savebrowser(const char* title, const char* filter,
                                       const char* defaultextension) {
    tbrowserequest request;
    request.title = title;
    request.filter = filter;
    request.defaultextension = extensionof(defaultextension);
    // A chosen name that already exists needs the user's confirmation before the browser returns
    // it.
    request.confirmoverwrite = true;
    return savebrowse(request);
}

// An open browser in the current folder; nothing when cancelled.
std::optional<std::string> openbrowser(const char* filter, const char* defaultextension) {
    tbrowserequest request;
    request.title = "Open";
    request.filter = filter;
    request.defaultextension = extensionof(defaultextension);
    // Unlike the save browser, this one asks nothing about existing files.
    return browser().open(request);
}

// Label and pattern alternate, separated by "|".
constexpr const char* tabrixsavefilter = "Tabrix system files (##h)|*.##h|All files|*.*";

}  // namespace

void TMainForm::Networkdata1Click() {
    // These openers differ only in the dialog kind and the format number passed to setformat.
    openfiledialog(topenfile::onemode, 0);
}

void TMainForm::N2Modenetwork1Click() {
    openfiledialog(topenfile::twomode, 0);
}

void TMainForm::Attributedata1Click() {
    openfiledialog(topenfile::attributes, 0);
}

void TMainForm::Coordinates1Click() {
    // A network must be present first; a chosen coordinates file is loaded, and the drawing is
    // redrawn only if the load succeeds.
    if (!coordinatesnetworkrequired()) return;
    const std::optional<std::string> fn = openbrowser("Tabrix files|*.##h", ".##h");
    if (!fn) return;
    coordinatesfile = *fn;
    if (loadcoordinates(1)) redraw();
}

void TMainForm::Network1Click() {
    openfiledialog(topenfile::onemode, 2);
}

void TMainForm::N2ModeNetwork2Click() {
    openfiledialog(topenfile::twomode, 2);
}

void TMainForm::Attributes1Click() {
    openfiledialog(topenfile::attributes, 2);
}

void TMainForm::Networkdata2Click() {
    openfiledialog(topenfile::onemode, 3);
}

void TMainForm::Attributes4Click() {
    openfiledialog(topenfile::attributes, 4);
}

void TMainForm::Complete2Click() {
    openfiledialog(topenfile::onemode, 1);
}

void TMainForm::Vnatextfile1Click() {
    openfiledialog(topenfile::attributes, 1);
}

void TMainForm::Random1Click() {
    openform(forms, &tprogramforms::randomgraphfrm);
}

void TMainForm::Metafile1Click() {
    if (const auto fn = savebrowser("Name of metafile to create",
                                    "Enhanced metafile (*.emf)|*.emf|Windows metafile (*.wmf)|*.wmf",
                                    "emf")) {
        // The second argument is empty.
        savemetafile(*fn, "");
    }
}

void TMainForm::Savebitmap1Click() {
    if (const auto fn = savebrowser("Save As", "Bmp|*.bmp", "*.bmp")) {
        // Saves the current picture's pixels in the named format; a write failure becomes an error
        // box through edit.
        savepicture(*fn, "BMP");
    }
}

void TMainForm::SaveJpeg1Click() {
    if (const auto fn = savebrowser("Save As", "Jpg|*.jpg", "*.jpg")) savepicture(*fn, "JPG");
}

void TMainForm::NetworkCoords1Click() {
    if (const auto fn = savebrowser("Save As", "Pajek '.net' files|*.net|All files|*.*", ".net")) {
        savepajeknet(*fn);
    }
}

void TMainForm::Clufile1Click() {
    openform(forms, &tprogramforms::savecludlg);
}

void TMainForm::Vecfile1Click() {
    openform(forms, &tprogramforms::exportvecdlg);
}

void TMainForm::MenuZavavaZivworkClick() {
    if (const auto fn = savebrowser("Save As", tabrixsavefilter, ".##h")) savenetworkdataset(*fn);
}

void TMainForm::ValuedNetwork1Click() {
    if (const auto fn = savebrowser("Save As", tabrixsavefilter, ".##h")) {
        // Saves the values of the relation that is current in the graph.
        savevalueddataset(*fn, graph.currentrel);
    }
}

void TMainForm::Attributes3Click() {
    if (const auto fn = savebrowser("Save As", tabrixsavefilter, ".##h")) {
        saveattributedataset(*fn);
    }
}

void TMainForm::Complete1Click() {
    // Same dialog as the close prompt's save, without the prompt.
    opensavevna(forms);
}

void TMainForm::Folder1Click() {
    TDefaultFolderDlg* dlg = formof(forms, &tprogramforms::defaultfolderdlg);
    if (dlg == nullptr || OpenFileDlg == nullptr) return;
    // Needs both the folder dialog and the open-file dialog; the chosen folder goes into the open
    // dialog's browser folder.
    DefaultFolder1Click(*dlg, OpenFileDlg->core.browserfolder);
}

void TMainForm::Batch1Click() {
    const std::optional<std::string> fn = openbrowser("", ".txt");
    // A batch that would drop the network asks to save first; cancelling stops it.
    if (!fn || (batchdropsnetwork(*fn) && !savechanges())) return;
    runbatch(*fn);
}

void TMainForm::N10Click() {
    // close() goes through closeEvent and so through the save prompt.
    close();
}

void TMainForm::LoadTabrixBtnClick() {
    if (OpenFileDlg == nullptr) return;
    topenfile& core = OpenFileDlg->core;
    // The core is set to one-mode, format 0 before browsing, then the chosen name is set, the
    // error code is cleared, and the load runs with a browse callback for any further file it
    // needs.
    core.setkind(topenfile::onemode);
    core.setformat(0);
    const std::optional<std::string> fn = browsedatafile(core.browserfolder, "");
    if (!fn) return;
    // As typed into the dialog: the name's format guess decides how it loads.
    core.setname(*fn);
    errorcode = 0;
    core.run([](const std::string& folder) { return browsedatafile(folder, ""); });
}

void TMainForm::OpenFileBtnClick() {
    openfiledialog(topenfile::onemode, -1);
}

void TMainForm::OpenAttrBtnClick() {
    openfiledialog(topenfile::attributes, -1);
}

void TMainForm::savepicture(const std::string& fn, const char* format) {
    // Without a picture nothing is written; a failed write throws, and the handler's caller shows
    // the message.
    if (Image1->picture() == nullptr) return;
    if (!Image1->picture()->image().save(QString::fromStdString(fn), format)) {
        throw std::runtime_error("Unable to write " + fn);
    }
}

// ---- Layout ----

void TMainForm::NonMetricMDS1Click() {
    TMdsDlg* dlg = formof(forms, &tprogramforms::mdsdlg);
    if (dlg == nullptr) return;
    // The command may change the options; they are shown back in the dialog afterwards.
    tspringoptions options = springoptionsof(*dlg);
    nonmetricmdscommand(options);
    showspringoptions(*dlg, options);
}

void TMainForm::Gower1Click() {
    gowercommand();
}

void TMainForm::PrincipalComponents1Click() {
    pcalayout();
    redraw();
}

void TMainForm::iestrength1Click() {
    // Opened only when dyadicdatarequired allows it.
    if (dyadicdatarequired()) showform(forms, &tprogramforms::ordinationdlg);
}

void TMainForm::Attribsascoordinates1Click() {
    if (dyadicdatarequired()) showform(forms, &tprogramforms::attriblayoutdlg);
}

void TMainForm::Groupbyattribute1Click() {
    showform(forms, &tprogramforms::groupbyattributedlg);
}

void TMainForm::ContinuousAttribute1Click() {
    openform(forms, &tprogramforms::groupbycontattribute);
}

void TMainForm::Circle1Click() {
    if (networkrequired()) openform(forms, &tprogramforms::circledlg);
}

void TMainForm::CrossedLines1Click() {
    // Shows only a plain notice box.
    messages().box(boxkind::plain, "Not yet implemented.", boxbuttons::ok);
}

void TMainForm::Egonets1Click() {
    if (egonetdlg == nullptr) return;
    egonetdlg->show();
    egonetdlg->raise();
}

void TMainForm::Move1Click() {
    showform(forms, &tprogramforms::rotatedlg);
}

void TMainForm::Resize1Click() {
    // Fits the nodes to the drawing, then redraws.
    graph.repositiontofillscreen(false, true);
    redraw();
}

void TMainForm::Recenter1Click() {
    recenterdrawing();
}

void TMainForm::Refresh1Click() {
    refreshdrawing();
}

void TMainForm::ResizeButtonClick() {
    fittopicture();
}

// ---- Analysis ----

void TMainForm::Isolates1Click() {
    isolatescommand();
}

void TMainForm::Components1Click() {
    openform(forms, &tprogramforms::componentsdlg);
    // The drawing is redrawn whether the dialog was accepted or not.
    redraw();
}

void TMainForm::BlocksCutpoints1Click() {
    blockscutpointscommand();
}

void TMainForm::Blockbased1Click() {
    blockgroups();
    redraw();
}

void TMainForm::HiclusofGeoDistances1Click() {
    hiclusgeodesic();
    redraw();
}

void TMainForm::Factions1Click() {
    // Opened docked inside the main window, not as a separate window.
    if (forms != nullptr && forms->factionsdlg != nullptr) forms->factionsdlg->showdocked();
}

void TMainForm::NewmanGirvan1Click() {
    openform(forms, &tprogramforms::newmangirvan);
}

void TMainForm::Polish1Click() {
    showform(forms, &tprogramforms::polishclustering);
}

// The consensus analysis was never built; the hidden item stays.
void TMainForm::Consensus1Click() {}

void TMainForm::Centralitymeasures1Click() {
    openform(forms, &tprogramforms::centralitydlg);
}

void TMainForm::ProspectsLevers1Click() {
    openform(forms, &tprogramforms::prospectsandleversdlg);
    // The node selector is refreshed after the dialog, so its lists show the node data as the
    // command left it.
    NS_RefreshButtonClick();
}

void TMainForm::Pivotalmetrics1Click() {
    openform(forms, &tprogramforms::pivotalmetricsdlg);
    NS_RefreshButtonClick();
}

void TMainForm::EgoNetworkModel1Click() {
    egoholesattributes();
    NS_RefreshButtonClick();
}

void TMainForm::Egomeasures1Click() {
    holesattributes();
    NS_RefreshButtonClick();
}

void TMainForm::PREmeasures1Click() {
    openform(forms, &tprogramforms::precentralitydlg);
}

void TMainForm::Reciprocalties1Click() {
    openform(forms, &tprogramforms::reciprocaltiesdlg);
}

// ---- Transform ----

void TMainForm::EditnodedatainExcel1Click() {
    editinexcel();
}

void TMainForm::Simmelianties1Click() {
    // The wait pointer is restored on both paths; an exception is rethrown after the restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        simmelianties();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void TMainForm::Symmetrize1Click() {
    if (symmetrizedlg != nullptr) symmetrizedlg->exec();
}

void TMainForm::ReverseDirectionsofties1Click() {
    openform(forms, &tprogramforms::reversedirectionsdlg);
}

void TMainForm::CreateNewRelation1Click() {
    // Same as the relation panel's save button, with its refresh.
    tiecommand([this] { tieselector.SaveAsNewRelationBtn(); });
}

// Combining relations was never built; the hidden item stays.
void TMainForm::Combinerelations1Click() {}

void TMainForm::AttributeRelation1Click() {
    showform(forms, &tprogramforms::catattribtorelation);
}

void TMainForm::CollapseNodesbyattribute1Click() {
    openform(forms, &tprogramforms::collapsenodesbyattribute);
}

// ---- Properties ----

void TMainForm::Attribute1Click() {
    openform(forms, &tprogramforms::asknodecolor);
}

void TMainForm::ColorClasses1Click() {
    // The build decides which form handles colours by attribute.
    if (olderbuild) {
        showform(forms, &tprogramforms::attribcolorsdlg2);
    } else {
        showform(forms, &tprogramforms::symbolcolorsbyattrib);
    }
}

void TMainForm::Size1Click() {
    openform(forms, &tprogramforms::asknodesize);
}

void TMainForm::NodeShapeGeneralClick() {
    openform(forms, &tprogramforms::asknodeshape);
}

void TMainForm::Attributes2Click() {
    showform(forms, &tprogramforms::attribshapesdlg);
}

void TMainForm::Text1Click() {
    showform(forms, &tprogramforms::attriblabelstextdlg);
}

void TMainForm::Color3Click() {
    openform(forms, &tprogramforms::asklabelcolor);
}

void TMainForm::LabelColors1Click() {
    if (olderbuild) {
        openform(forms, &tprogramforms::attriblabelcolorsdlg);
    } else {
        openform(forms, &tprogramforms::labelcolorsbyattrib);
    }
}

void TMainForm::Size2Click() {
    showform(forms, &tprogramforms::asklabelsize);
}

void TMainForm::Attributebased1Click() {
    if (olderbuild) {
        openform(forms, &tprogramforms::labelsizebyattribdlg);
    } else {
        showform(forms, &tprogramforms::labelsizebyattrib);
    }
}

void TMainForm::style1Click() {
    showform(forms, &tprogramforms::asklabelstyle);
}

void TMainForm::Repaint1Click() {
    repaintlabels();
}

void TMainForm::plabelvisibleClick() {
    // The menu item's check mark follows the switch state the dialog ends with.
    const bool on = openswitch(forms, &tprogramforms::nodelabelsdlg, LabelsButton->isChecked());
    plabelvisible->setChecked(on);
}

void TMainForm::Color6Click() {
    showform(forms, &tprogramforms::askrimcolor);
}

void TMainForm::NodeRimColor1Click() {
    // The older build has no rim colours by attribute.
    if (!olderbuild) openform(forms, &tprogramforms::rimcolorsbyattrib);
}

void TMainForm::ByAttribute1Click() {
    showform(forms, &tprogramforms::rimsizebyattrib);
}

void TMainForm::Nodeattributebased1Click() {
    // The active links are saved before the line colour dialog opens.
    graph.saveactivelinks();
    showform(forms, &tprogramforms::attriblinecolordlg);
}

void TMainForm::Tiestrength1Click() {
    if (!olderbuild) {
        showform(forms, &tprogramforms::linecolorsbytiestrength);
    } else if (Trelationtiecolordlg* dlg = formof(forms, &tprogramforms::relationtiecolordlg)) {
        // The older build handles tie-strength colours through its relation tie colour dialog.
        showrelationtiecolors(*dlg);
    }
}

void TMainForm::ie1Click() {
    if (olderbuild) {
        showform(forms, &tprogramforms::colorlinesbyrelationdlg);
    } else {
        showform(forms, &tprogramforms::linecolorsbyrelation);
    }
}

void TMainForm::Width1Click() {
    openform(forms, &tprogramforms::asklinesize);
}

void TMainForm::LineSize1Click() {
    if (!olderbuild) {
        showform(forms, &tprogramforms::linesizebyrelation);
    } else if (Tlinewidthdlg* dlg = formof(forms, &tprogramforms::linewidthdlg)) {
        runlinewidthdlg(*dlg);
    }
}

void TMainForm::Allactiveties1Click() {
    openform(forms, &tprogramforms::linestylegeneral);
}

void TMainForm::Relation1Click() {
    showform(forms, &tprogramforms::linestylebyrelation);
}

void TMainForm::General2Click() {
    if (olderbuild) {
        showform(forms, &tprogramforms::arrowsizebyattr);
    } else {
        showform(forms, &tprogramforms::headsizebyrelation);
    }
}

void TMainForm::parrowheadvisibleClick() {
    openswitch(forms, &tprogramforms::arrowheadsdlg, ArrowHeadsButton->isChecked());
}

void TMainForm::pEdgeLabelsClick() {
    // The menu item's check shows the state togglelinklabels returns.
    pEdgeLabels->setChecked(togglelinklabels());
}

// The weight labels' font size and decimals were never given commands; the items stay.
void TMainForm::Fontsize1Click() {}
void TMainForm::Decimalplaces1Click() {}
// Single-relation selection gave way to the multi-relation one; the hidden item stays.
void TMainForm::Select2Click() {}

void TMainForm::Multirelationselection1Click() {
    showform(forms, &tprogramforms::relationdlg);
}

void TMainForm::General1Click() {
    showform(forms, &tprogramforms::propertiesdlg);
}

// ---- Options and Help ----

void TMainForm::Movie1Click() {
    tivec rels;
    // All relations from 1 to nr; with nr 0 the movie gets an empty list.
    for (int32_t r = 1; r <= graph.nr; ++r) rels.iappend(r);
    relationmovie(rels);
}

void TMainForm::DisplayOptions1Click() {
    showform(forms, &tprogramforms::displayoptions);
}

void TMainForm::Partitioncolors1Click() {
    if (Tpartitioncolorsdlg* dlg = formof(forms, &tprogramforms::partitioncolorsdlg)) {
        showpartitioncolors(*dlg);
    }
}

// Neither item was ever given a command.
void TMainForm::Test1Click() {}
void TMainForm::Properties1Click() {}

void TMainForm::About1Click() {
    openform(forms, &tprogramforms::aboutboxdlg);
}

// ---- Tool bar ----

void TMainForm::ComponentSpacingClick() {
    // The spin box's value is the component distance directly.
    componentdistance = ComponentSpacing->value();
}

void TMainForm::SpeedButton5Click() {
    maincomponent();
}

void TMainForm::IncreaseNodeLabelSizeClick() {
    // One step up or down for all label or symbol sizes.
    changelabelsizes(1);
}

void TMainForm::DecreaseNodeLabelSizeClick() {
    changelabelsizes(-1);
}

void TMainForm::IncreaseSymbolSizeClick() {
    changesymbolsizes(1);
}

void TMainForm::DecreaseSymbolSizeClick() {
    changesymbolsizes(-1);
}

void TMainForm::LabelsButtonClick() {
    // Preset from the button's check state; the result does not change the menu item here.
    openswitch(forms, &tprogramforms::nodelabelsdlg, LabelsButton->isChecked());
}

void TMainForm::ArrowHeadsButtonClick() {
    openswitch(forms, &tprogramforms::arrowheadsdlg, ArrowHeadsButton->isChecked());
}

void TMainForm::EdgeWeightButtonClick() {
    openswitch(forms, &tprogramforms::edgeweightsdlg, EdgeWeightButton->isChecked());
}

// An invisible button of old, kept with no action.
void TMainForm::SpeedButton6Click() {}

void TMainForm::SpeedButton1Click() {
    // Pushes the active node set onto the stack that Ctrl+Z and SpeedButton9 pop.
    pushactivenodes();
}

void TMainForm::SpeedButton9Click() {
    popactivenodes();
}

// ---- Handlers no control calls ----

void TMainForm::mdslayoutbuttonClick() {
    if (TMdsDlg* dlg = formof(forms, &tprogramforms::mdsdlg)) {
        // Both spring commands read their options from the MDS dialog without opening it.
        mdslayoutbuttoncommand(springoptionsof(*dlg));
    }
}

void TMainForm::SpringEmbedder1Click() {
    if (TMdsDlg* dlg = formof(forms, &tprogramforms::mdsdlg)) {
        springembedder1command(springoptionsof(*dlg));
    }
}

void TMainForm::MDSNodeRepulsion1Click() {
    mdsnoderepulsioncommand();
}

void TMainForm::CircleButtonClick() {
    circlecommand();
}

void TMainForm::Pajek2Click() {
    const std::optional<std::string> fn =
        openbrowser("Pajek Clu & Vec files|*.clu;*.vec", "*.clu");
    if (!fn) return;
    attributefile = *fn;
    // The chosen file becomes the attribute file, loaded with 2 as the argument.
    loadattributes(2);
}

void TMainForm::RecenterButtonClick() {
    Recenter1Click();
}

void TMainForm::Rotate1Click() {
    showform(forms, &tprogramforms::rotatedlg);
}

void TMainForm::Style2Click() {
    openform(forms, &tprogramforms::linkstyleeditor);
}

void TMainForm::SaveBitmapButtonClick() {
    Savebitmap1Click();
}

void TMainForm::SaveBmpButtonClick() {
    Savebitmap1Click();
}

void TMainForm::Splitter4Moved() {
    fittopicture();
}

void TMainForm::BitBtn4Click() {
    Networkdata1Click();
}

void TMainForm::BitBtn2Click() {
    plabelvisibleClick();
}

void TMainForm::BitBtn6Click() {
    parrowheadvisibleClick();
}

void TMainForm::nonmetricmdsbuttonClick() {
    NonMetricMDS1Click();
}

void TMainForm::UpDown1Click() {
    ts_apply();
}

void TMainForm::Copy1Click() {
    if (Image1->picture() != nullptr) copypicture(*Image1->picture());
}

void TMainForm::Kcores1Click() {
    kcorescommand();
    redraw();
}

void TMainForm::Mage1Click() {
    // The command finds its external program through findprogram.
    magecommand([](const std::string& name) { return findprogram(name); });
}

void TMainForm::MageButtonClick() {
    Mage1Click();
}

void TMainForm::Print1Click() {
    printdrawing();
}

void TMainForm::PrintButtonClick() {
    Print1Click();
}

void TMainForm::BitBtn1Click() {
    Print1Click();
}

void TMainForm::oldPrint1Click() {
    printdrawingcopy();
}

void TMainForm::PrinterSetup2Click() {
    printersetup(this);
}

void TMainForm::Printersetup1Click() {
    printersetup(this);
}

void TMainForm::MDS1Click() {
    // Needs links; the dialog is preset from springpreset before it opens.
    if (!linksrequired()) return;
    TMdsDlg* dlg = formof(forms, &tprogramforms::mdsdlg);
    if (dlg == nullptr) return;
    tspringoptions options = springoptionsof(*dlg);
    springpreset(options);
    showspringoptions(*dlg, options);
    if (dlg->exec() != QDialog::Accepted) return;
    // Nothing more happens when the dialog is cancelled or the command reports failure.
    if (!springembeddingcommand(springoptionsof(*dlg))) return;
    if (ComponentSpacing != nullptr) {
        // The spin box shows the distance the command left, without writing it back.
        const QSignalBlocker blocker(ComponentSpacing);
        ComponentSpacing->setValue(componentdistance);
    }
}

void TMainForm::MdsNrPlusEelClick() {
    springbuttoncommand();
}

void TMainForm::Random2Click() {
    randomlayout();
}

void TMainForm::EgoNetworksnew1Click() {
    showform(forms, &tprogramforms::egonetviewer);
}

void TMainForm::QuorlsChart1Click() {
    showform(forms, &tprogramforms::quorlschartdlg);
}

void TMainForm::LinkEditor1Click() {
    // The current build has no link editor.
    if (TEdgeListEditorForm* editor = formof(forms, &tprogramforms::edgelisteditorform)) {
        // Edits the graph's links when the form exists.
        editor->editlinks(graph);
    }
}

void TMainForm::Nodeattributeeditor1Click() {
    if (!olderbuild) {
        showform(forms, &tprogramforms::nodeattribeditor);
    } else if (TNodeAttributeEditor* editor = formof(forms, &tprogramforms::nodeattributeeditor)) {
        // The older build's editor is given the graph and run modally.
        editor->setgraph(graph);
        editor->exec();
    }
}

void TMainForm::Reversevalues2Click() {
    if (Treversedlg* dlg = formof(forms, &tprogramforms::reversedlg)) dlg->execute();
}

void TMainForm::Keep1Click() {
    // The same dialog serves nodes and ties; only the function that fills its lists differs.
    keepdelete(fillnodelists);
}

void TMainForm::KeepDelete1Click() {
    keepdelete(filltielists);
}

void TMainForm::keepdelete(void (*fill)(tkeepdeletelists&)) {
    TKeepDeleteNodesDlg* dlg = formof(forms, &tprogramforms::keepdeletenodesdlg);
    if (dlg == nullptr) return;
    // The lists are emptied, filled, and shown. They are applied only on OK, and the drawing is
    // redrawn either way.
    dlg->lists = tkeepdeletelists();
    fill(dlg->lists);
    dlg->showlists();
    if (dlg->exec() == QDialog::Accepted) applykeepdelete(dlg->lists);
    redraw();
}

void TMainForm::Restore1Click() {
    restorealldeletions();
}

void TMainForm::RestoreClick() {
    activateall();
}

void TMainForm::BitBtn3Click() {
    killisolates();
}

void TMainForm::Size3Click() {
    if (!olderbuild) {
        showform(forms, &tprogramforms::symbolsizebyattrib);
    } else if (Tattribsizedlg* dlg = formof(forms, &tprogramforms::attribsizedlg)) {
        dlg->execute();
    }
}

void TMainForm::Position1Click() {
    if (Tlabelpositiondlg* dlg = formof(forms, &tprogramforms::labelpositiondlg)) {
        // The same dialog for both position items; the bool given to execute is the only
        // difference.
        dlg->execute(false);
    }
}

void TMainForm::Position2Click() {
    if (Tlabelpositiondlg* dlg = formof(forms, &tprogramforms::labelpositiondlg)) {
        dlg->execute(true);
    }
}

void TMainForm::Size5Click() {
    promptrimsize();
}

void TMainForm::Size4Click() {
    promptheadsize();
}

void TMainForm::Sharpness1Click() {
    promptsharpness();
}

void TMainForm::Size8Click() {
    promptdefaultnodesize();
}

void TMainForm::Size9Click() {
    promptdefaultfontsize();
}

void TMainForm::Size10Click() {
    promptdefaultrimsize();
}

void TMainForm::Size11Click() {
    promptdefaultlinksize();
}

void TMainForm::Size12Click() {
    promptdefaultheadsize();
}

void TMainForm::Sharpness2Click() {
    promptdefaultsharpness();
}

void TMainForm::choosecolor(TColor start, void (*apply)(TColor)) {
    // The chooser starts at the current colour; the setter runs only when a colour is chosen.
    if (const std::optional<TColor> color = chooser().choose(start, this)) apply(*color);
}

void TMainForm::Color2Click() {
    choosecolor(linkcolor, setlinecolorgeneral);
}

void TMainForm::Color5Click() {
    choosecolor(headcolor, setheadcolorgeneral);
}

void TMainForm::Color4Click() {
    choosecolor(backgroundcolor, setbackground);
}

void TMainForm::Color10Click() {
    choosecolor(nodecolor, setdefaultnodecolor);
}

void TMainForm::Color11Click() {
    choosecolor(fontcolor, setdefaultfontcolor);
}

void TMainForm::Color12Click() {
    choosecolor(noderimcolor, setdefaultrimcolor);
}

void TMainForm::Color13Click() {
    choosecolor(linkcolor, setdefaultlinkcolor);
}

void TMainForm::Color14Click() {
    choosecolor(headcolor, setdefaultheadcolor);
}

void TMainForm::ZoomInBtnClick() {
    gravlin::zoomstep(true);
}

void TMainForm::SpeedButton2Click() {
    gravlin::zoomstep(false);
}

void TMainForm::IsolatesButtonClick() {
    isolatesbutton();
}

void TMainForm::PendantsButtonClick() {
    pendantsbutton();
}

void TMainForm::SelfLoopsButtonClick() {
    selfloopsbutton(SelfLoopsButton->isChecked());
}

void TMainForm::LeftButtonClick() {
    // The arrow buttons pass a unit step in x or y; a double click passes true as the third
    // argument.
    arrowmove(-1, 0, false);
}

void TMainForm::RightButtonClick() {
    arrowmove(1, 0, false);
}

void TMainForm::UpButtonClick() {
    arrowmove(0, -1, false);
}

void TMainForm::DownButtonClick() {
    arrowmove(0, 1, false);
}

void TMainForm::LeftButtonDblClick() {
    arrowmove(-1, 0, true);
}

void TMainForm::RightButtonDblClick() {
    arrowmove(1, 0, true);
}

void TMainForm::UpButtonDblClick() {
    arrowmove(0, -1, true);
}

void TMainForm::DownButtonDblClick() {
    arrowmove(0, 1, true);
}

// ---- Host --------------------------------------------------------------------------------------

namespace {

QLabel* statuslabel(QStatusBar* bar) {
    // The first direct QLabel child of the bar, the one that statusbar placed there.
    return bar->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

std::string TMainForm::nodecounttext() const {
    // Counts are read and written as the label's text.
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

void TMainForm::settiecutofftext(const std::string& text) {
    // The text is stored in the selector first, then the whole tie panel is refreshed from it.
    tieselector.cutofftext = text;
    showtieselector();
}

void TMainForm::setcaption(const std::string& text) {
    setWindowTitle(QString::fromStdString(text));
}

void TMainForm::holdinput() {
    // From here, eventFilter holds input back. The modal active now is remembered, so input meant
    // for it stays held as well.
    layoutrunning_ = true;
    runmodal_ = QApplication::activeModalWidget();
}

void TMainForm::showstopdialog() {
    // Input is held even when there is no stop dialog to show.
    holdinput();
    if (stopbuttondlg == nullptr) return;
    // Measured from the window's top, which the menu bar now shares with the tool bar.
    const int toolbarbottom = ToolBar1->geometry().bottom();
    QWidget* modal = QApplication::activeModalWidget();
    // A modal dialog active at the start gets a panel of its own placed over it, so Stop stays
    // reachable; otherwise the docked stop dialog serves.
    runpanel_ = modal != nullptr && modal != this
                    ? TStopButtonDlg::overmodal(modal, this, toolbarbottom)
                    : stopbuttondlg;
    runpanel_->settoolbarheight(toolbarbottom);
    // Each run's progress starts on an empty memo.
    runpanel_->Memo1->clear();
    runpanel_->show();
    runpanel_->raise();
}

void TMainForm::closestopdialog() {
    // Input is released first, then the windows closed during the run are closed and the panel
    // goes away.
    layoutrunning_ = false;
    runmodal_ = nullptr;
    // Later: the run's own handler is still on its way out.
    for (const QPointer<QWidget>& window : closeafterrun_) {
        // Windows destroyed meanwhile are skipped.
        if (window == nullptr) continue;
        QMetaObject::invokeMethod(
            window, [window] { window->close(); }, Qt::QueuedConnection);
    }
    closeafterrun_.clear();
    if (runpanel_ == nullptr) return;
    runpanel_->close();
    // Later: the run may end while its own panel's events are being handled.
    if (runpanel_ != stopbuttondlg) runpanel_->deleteLater();
    runpanel_ = nullptr;
}

void TMainForm::addstopmemoline(const std::string& line) {
    // Without a run panel, lines go to the docked stop dialog when it exists.
    TStopButtonDlg* panel = runpanel_ != nullptr ? runpanel_ : stopbuttondlg;
    if (panel != nullptr) panel->addmemoline(line);
}

void TMainForm::showtextfile(const std::string& fn) {
    if (textdisplayfrm == nullptr) return;
    // Loads the file, then shows the text window without waiting and raises it.
    textdisplayfrm->loadfile(fn);
    textdisplayfrm->show();
    textdisplayfrm->raise();
}

void TMainForm::symmetrize(int32_t method) {
    if (symmetrizedlg == nullptr) return;
    // Chooses the method and applies it without opening the dialog.
    symmetrizedlg->choosemethod(method);
    symmetrizedlg->apply();
}

}  // namespace gravlin

// The main window: the drawing of the one network with the tool bar above it and the side panel
// of tie and node selectors beside it. Its first activation reads the settings, handles the
// command line and paints the banner; closing it stores the placement and the default folder.
// It is also the network core's host: counts, the Stop dialog and the progress memo.
#pragma once

#include <QMainWindow>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/gv_host.h"
#include "network/gv_selectors.h"

class QCheckBox;
class QComboBox;
class QEvent;
class QCloseEvent;
class QLineEdit;
class QListView;
class QMenu;
class QAction;
class QContextMenuEvent;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QToolButton;
class QPaintEvent;
class QPlainTextEdit;
class QResizeEvent;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QToolBar;

namespace gravlin {

class tgrid;
class tqtpicture;
class TNodePropertiesDlg;
class TEgonetDlg;
class TStopButtonDlg;
class TSymmetrizeDlg;
class TTextDisplayFrm;
class checklistmodel;

// The mouse buttons the drawing tells apart.
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The drawing surface: shows a picture from its top-left corner and repaints whenever the
// picture has changed, also while a long layout only lets pending events run. It passes on its
// left, right and middle mouse presses, moves and releases, at points of the picture.
class TDrawingImage : public QWidget {
    Q_OBJECT

public:
    explicit TDrawingImage(QWidget* parent = nullptr);
    ~TDrawingImage() override;

    // A new picture of width x height in place of the old one (white until drawn on).
    tqtpicture& makepicture(int32_t width, int32_t height);
    tqtpicture* picture() const { return picture_.get(); }

signals:
    void mousedown(gravlin::TMouseButton button, int x, int y);
    void mousemove(int x, int y);
    void mouseup(gravlin::TMouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<tqtpicture> picture_;
};

// What the command line calls. Each starts as the program's own routine; tests replace them.
struct tcommandlineactions {
    std::function<bool(bool& hascoords, int32_t format, float minvalue, float maxvalue)>
        loadnetwork;
    std::function<bool(const std::string& fn)> loadvna;
    std::function<bool(int32_t format)> loadattributes;
    std::function<bool(int32_t format)> loadcoordinates;
    std::function<void(bool usecurrent, int32_t criteria, int32_t compdist, int32_t proximities)>
        mdslayout;
    // Runs a batch script; whether it ran to its end or to "close".
    std::function<bool(const std::string& fn)> runbatch;
    // Removes the file of that name from the disk.
    std::function<void(const std::string& fn)> deletefile;
    // The plain OK box.
    std::function<void(const std::string& text)> showmessage;
};

// The program's own routines.
tcommandlineactions defaultcommandlineactions();

// The kind of data file a command-line argument names, by its extension alone.
enum class tcommandlinefile { dataset, vna, unknown };
tcommandlinefile commandlinefiletype(const std::string& fn);

class TMainForm : public QMainWindow, public tnetworkhost {
    Q_OBJECT

public:
    // The design form, then FormCreate. Installs the form as the network's host and routes the
    // message service's progress lines into Memo1 until it is destroyed.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- Fields ----
    tgrid* netgrid = nullptr;  // kept for the table view to come; nothing uses it
    bool creatingnode = false;
    // The selectors' state and operations; the side panel's pages show them.
    ttieselector tieselector;
    tnodeselector nodeselector;
    // The entries the tie and node selectors' step buttons stand on; -1 none.
    int32_t rdx() const { return tieselector.rdx; }
    int32_t stepindex() const { return nodeselector.stepindex; }

    // ---- Components ----
    QToolBar* ToolBar1 = nullptr;
    QSpinBox* ComponentSpacing = nullptr;  // the spacing edit CompDistEditBtn with its up-down
    QWidget* CompDistEditBtn = nullptr;
    QToolButton* SpeedButton8 = nullptr;      // "~Node"
    QToolButton* RestoreAllButton = nullptr;  // "~Tie"
    QToolButton* SpeedButton7 = nullptr;      // node creation mode
    TDrawingImage* Image1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* RelsPage = nullptr;
    QWidget* NodesPage = nullptr;
    QStatusBar* NumTiesStatus = nullptr;
    QStatusBar* NumNodesStatus = nullptr;
    // Tie selector (page "Rels").
    QListView* CheckListBox1 = nullptr;
    QToolButton* StepButton = nullptr;
    QToolButton* ts_UpBtn = nullptr;
    QToolButton* ts_ClearBtn = nullptr;
    QToolButton* ts_AllBtn = nullptr;
    QToolButton* RefreshTiesButton = nullptr;
    QComboBox* ColorBox1 = nullptr;
    QLineEdit* ts_linesize = nullptr;
    QComboBox* pOperator = nullptr;
    QLineEdit* pCutoff = nullptr;
    QToolButton* ts_plusbtn = nullptr;
    QToolButton* ts_minusbtn = nullptr;
    QLineEdit* pIncrement = nullptr;
    QRadioButton* andbutton = nullptr;
    QRadioButton* orbutton = nullptr;
    QCheckBox* pLinkWeights = nullptr;
    QLineEdit* pLinkWtsDec = nullptr;
    QCheckBox* SelfLoopsBox = nullptr;
    QCheckBox* ts_width = nullptr;
    QCheckBox* ts_color = nullptr;
    QPushButton* SaveAsNewRelationBtn = nullptr;
    // Node selector (page "Nodes").
    QComboBox* NS_ComboBox1 = nullptr;
    QListView* NS_CheckListBox1 = nullptr;
    QToolButton* NS_AllButton = nullptr;
    QToolButton* NS_InverseButton = nullptr;
    QToolButton* NS_StepButton = nullptr;
    QToolButton* NS_CumStepButton = nullptr;
    QToolButton* ControlDeleteButton = nullptr;
    QToolButton* NS_RefreshButton = nullptr;
    QComboBox* NS_pOperator = nullptr;
    QLineEdit* NS_pcutoff = nullptr;
    QToolButton* NS_pDichBtn = nullptr;
    QRadioButton* pns_new = nullptr;
    QRadioButton* pns_and = nullptr;
    QRadioButton* pns_or = nullptr;
    QCheckBox* ns_color = nullptr;
    QCheckBox* ns_Size = nullptr;
    QCheckBox* pZeroBase = nullptr;
    QCheckBox* ns_Shape = nullptr;
    QCheckBox* pAutoLabel = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    // The drawing's popup menu, also the window's.
    QMenu* PopupMenu1 = nullptr;
    QAction* Properties2 = nullptr;    // "&Attributes"
    QAction* SiZe13 = nullptr;         // "Si&ze"
    QAction* Color15 = nullptr;        // "&Color"
    QAction* Labelvisible1 = nullptr;  // "&Label visible"
    QAction* Egonet1 = nullptr;        // "&Egonet"
    QAction* Coalesce1 = nullptr;      // "Coalesce"
    QAction* Delete1 = nullptr;        // "&Delete"
    QMenu* Selectsame1 = nullptr;      // "&Select same .."
    QAction* Color16 = nullptr;        // "Color"
    QAction* Shape2 = nullptr;         // "Shape"
    QAction* AddTie1 = nullptr;        // "Add &Tie"
    QAction* DeleteLine1 = nullptr;    // "Delete line(s)"

    // The Stop dialog that the host shows during the iterative layouts (start-up sets it).
    TStopButtonDlg* stopbuttondlg = nullptr;
    // The text window that shows listings the core writes (start-up sets it).
    TTextDisplayFrm* textdisplayfrm = nullptr;
    // The attribute view the popup's "&Attributes" shows (start-up sets it).
    TNodePropertiesDlg* nodepropertiesdlg = nullptr;
    // Open the delete/restore nodes dialog modally with its "Which Nodes to Work on:" and
    // "Change Status to:" groups first set to which and method (-1 leaves a group as it is),
    // and the delete/restore ties dialog (start-up sets them; unset, nothing opens).
    std::function<void(int32_t which, int32_t method)> opendeletenodes;
    std::function<void()> opendeleteties;
    // The ego-network dialog the first activation places, and the symmetrize dialog a batch
    // script runs (start-up sets them).
    TEgonetDlg* egonetdlg = nullptr;
    TSymmetrizeDlg* symmetrizedlg = nullptr;

    // The command-line arguments without the program name; start-up sets them.
    std::vector<std::string> arguments;
    // What the command line calls.
    tcommandlineactions actions = defaultcommandlineactions();
    // A batch run without a display (start-up sets it): the window closes by itself after the
    // command line and keeps no placement.
    bool headless = false;
    // The command line's batch script ran to its end or to "close".
    bool batchran = false;

    // ---- Event handlers ----
    void FormCreate();
    void FormActivate();
    void FormResize();
    void FormClose();

    // ---- Mouse editing of the drawing (points of the picture) ----
    void image1MouseDown(TMouseButton button, int32_t X, int32_t Y);
    void Image1MouseMove(int32_t X, int32_t Y);
    void image1MouseUp(TMouseButton button, int32_t X, int32_t Y);
    // Delete, Ctrl+Delete, Escape and Ctrl+Z for the whole window; true when the key was used
    // up (Escape also goes on to the focused control).
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // The popup items, on the selected nodes and the node under the last press.
    void Properties2Click();
    void SiZe13Click();
    void Color15Click();
    void Labelvisible1Click();
    void Egonet1Click();
    void Coalesce1Click();
    void Delete1Click();
    void Color16Click();
    void Shape2Click();
    void AddTie1Click();
    void DeleteLine1Click();
    // Tool buttons.
    void SpeedButton7Click();
    void SpeedButton8Click();
    void RestoreAllButtonClick();
    // File > New: the network emptied, the drawing cleared, both selectors emptied.
    void Reset1Click();

    // ---- Selectors: each runs the core's operation and shows the core's state again ----
    void RefreshTieSelector();
    void ts_apply();
    void ts_reset();
    void NS_RefreshButtonClick();
    void NS_setcheckboxes();
    void NS_Apply();
    void ns_reset();

    // Loads what the arguments name and draws it (step 12 of the first activation).
    void handlecommandline(const std::vector<std::string>& args);

    // Whether an iterative layout runs now (between showing and closing the Stop dialog).
    bool layoutrunning() const { return layoutrunning_; }

    // The status texts shown now.
    std::string nodecounttext() const;
    std::string tiecounttext() const;

    // ---- Host of the network core ----
    void shownodecounttext(const std::string& text) override;
    void showtiecounttext(const std::string& text) override;
    void refreshnodeselector() override { NS_RefreshButtonClick(); }
    void refreshtieselector() override { RefreshTieSelector(); }
    int32_t tieselectoroperatorindex() const override { return tieselector.opindex; }
    std::string tieselectorcutofftext() const override { return tieselector.cutofftext; }
    void settiecutofftext(const std::string& text) override;
    void applynodeselector() override { NS_Apply(); }
    void setcaption(const std::string& text) override;
    void refitdrawing() override;
    void holdinput() override;
    void showstopdialog() override;
    void closestopdialog() override;
    void addstopmemoline(const std::string& line) override;
    void showtextfile(const std::string& fn) override;
    // The symmetrize dialog chooses method (MethodClick) and applies it.
    void symmetrize(int32_t method) override;
    // Closes the window once control is back in the event loop (a batch's "close").
    void closemainwindow() override;
    // File > New.
    void newnetwork() override { Reset1Click(); }

    // The design sizes at 96 dpi: client, tool bar height and side panel width.
    static constexpr int32_t designclientwidth = 942;
    static constexpr int32_t designclientheight = 464;
    static constexpr int32_t toolbarheight = 22;
    static constexpr int32_t sidepanelwidth = 140;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class progressroute;

    void builddesign();
    void buildtoolbuttons();
    void buildpopupmenu();
    // While the core lets pending events run outside a layout, only Escape acts.
    static bool pumping();
    // Whether a key aimed at watched is one for the window's own key handler: a control of
    // this window outside the panels that are forms of their own.
    bool previewskey(QObject* watched) const;
    // The release of a left drag at (X, Y): the selection follows node p, or with p 0 the band
    // selects.
    void enddrag(int32_t p, int32_t X, int32_t Y);
    // Runs an edit from a widget event; a raised error goes to the error box.
    void edit(const std::function<void()>& operation);
    // The layout places the drawing only when it next runs: this runs it now, so that the
    // drawing's size follows the window's at once.
    void placedrawing();
    // The design picture becomes the drawing area the window is shown with (its placement
    // read): the design size fits no screen, and before a load no resize replaces it.
    void takeshownsize();
    QWidget* buildrelspage();
    QWidget* buildnodespage();
    void connecttieselector();
    void connectnodeselector();
    // The pages show their core's state again.
    void showtieselector();
    void shownodeselector();
    // Runs a selector operation from a widget event, then shows both cores; a raised error
    // goes to the error box.
    void tiecommand(const std::function<void()>& operation);
    void nodecommand(const std::function<void()>& operation);
    void drawbanner();
    // Points the drawing globals at Image1's picture.
    void usepicture(tqtpicture& picture);

    std::unique_ptr<progressroute> route_;
    checklistmodel* relationsmodel_ = nullptr;
    checklistmodel* valuesmodel_ = nullptr;
    bool layoutrunning_ = false;
    // The last press reached the drawing's handler: a release whose press was held back acts
    // on nothing.
    bool pressseen_ = false;
    QSize lastdrawingsize_;
};

// The one main window (null while there is none).
extern TMainForm* MainForm;
// True from FormCreate to the end of the first activation.
extern bool firstactivation;
// The node under the mouse at the last press on the drawing; 0 none.
extern int32_t popnode;
// The drawing's mouse state: a button is down; the mouse moved while it was down.
extern bool mousedown;
extern bool mousemoved;
// The button of the last press on the drawing.
extern TMouseButton mousebutton;
// The band of the last left press: Left/Top the press point, Right/Bottom the mouse point.
extern TRect dragrect;

// The banner's lines: the title, "Cite as: " and the reference with the version text.
std::string bannertitle();
std::string bannerreference();

}  // namespace gravlin

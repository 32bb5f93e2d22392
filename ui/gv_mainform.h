// The main window: the drawing of the one network with the tool bar above it and the side panel
// of tie and node selectors beside it. Its first activation reads the settings, handles the
// command line and paints the banner; closing it stores the placement and the default folder.
// It is also the network core's host: counts, the Stop dialog and the progress memo.
#pragma once

#include <QMainWindow>
#include <QPointer>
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
class QMenuBar;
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
struct tprogramforms;
class tkeepdeletelists;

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
    // The zoom buttons' step of old; they zoom by the move dialog's ratio, so nothing reads it.
    double zoomstep = 0.1;
    // The selectors' state and operations; the side panel's pages show them.
    ttieselector tieselector;
    tnodeselector nodeselector;
    // The entries the tie and node selectors' step buttons stand on; -1 none.
    int32_t rdx() const { return tieselector.rdx; }
    int32_t stepindex() const { return nodeselector.stepindex; }

    // ---- Components ----
    QMenuBar* MainMenu = nullptr;
    QToolBar* ToolBar1 = nullptr;
    // The spacing edit CompDistEditBtn with its up-down; the older build has none (null).
    QSpinBox* ComponentSpacing = nullptr;
    QWidget* CompDistEditBtn = nullptr;
    QToolButton* SpeedButton8 = nullptr;      // "~Node"
    QToolButton* RestoreAllButton = nullptr;  // "~Tie"
    QToolButton* SpeedButton7 = nullptr;      // node creation mode
    // The controls whose state the commands read or set.
    QToolButton* SelfLoopsButton = nullptr;
    QToolButton* LabelsButton = nullptr;
    QToolButton* ArrowHeadsButton = nullptr;
    QToolButton* EdgeWeightButton = nullptr;
    QAction* plabelvisible = nullptr;
    QAction* pEdgeLabels = nullptr;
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

    // The forms the commands show and open (start-up sets it; unset, those commands do
    // nothing).
    tprogramforms* forms = nullptr;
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
    // The command line's batch script ran to its end or to "close" and no command failed.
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
    // File > New and the New tool button: once savechanges lets it go on, the network is
    // emptied, the drawing cleared, both selectors emptied and the caption the program's own.
    void Reset1Click();
    // Before a command that drops the network (File > New, opening another network, closing
    // the window): when the network holds unsaved changes (networkchanged), the box "Save
    // changes to " + the file name (without its folder; "Untitled" for a network made new) +
    // "?" with Yes, No and Cancel; Yes opens the complete VNA save dialog. True when the
    // command may go on: nothing to save, No, or Yes with the file saved; false on Cancel in
    // the box or the save dialog, and when the save failed. Never asks without a display.
    bool savechanges();

    // ---- Menu and tool bar commands (ui/gv_menus tables them) ----
    // Each is named after its control and runs one command: a guard, a core operation or a
    // form shown (modeless) or opened (modal), then a redraw. What a core raises goes to the
    // caller (runcommand shows it in the error box).
    void Networkdata1Click();
    void N2Modenetwork1Click();
    void Attributedata1Click();
    void Coordinates1Click();
    void Network1Click();
    void N2ModeNetwork2Click();
    void Attributes1Click();
    void Networkdata2Click();
    void Attributes4Click();
    void Complete2Click();
    void Vnatextfile1Click();
    void Random1Click();
    void Metafile1Click();
    void Savebitmap1Click();
    void SaveJpeg1Click();
    void NetworkCoords1Click();
    void Clufile1Click();
    void Vecfile1Click();
    void Mage1Click();
    void MenuZavavaZivworkClick();
    void ValuedNetwork1Click();
    void Attributes3Click();
    void Complete1Click();
    void Print1Click();
    void PrinterSetup2Click();
    void Folder1Click();
    void Batch1Click();
    void N10Click();
    void Copy1Click();
    void MDS1Click();
    void NonMetricMDS1Click();
    void Gower1Click();
    void PrincipalComponents1Click();
    void iestrength1Click();
    void Attribsascoordinates1Click();
    void Groupbyattribute1Click();
    void ContinuousAttribute1Click();
    void Circle1Click();
    void Random2Click();
    void CrossedLines1Click();
    void EgoNetworksnew1Click();
    void Egonets1Click();
    void QuorlsChart1Click();
    void Move1Click();
    void Resize1Click();
    void Recenter1Click();
    void Refresh1Click();
    void Isolates1Click();
    void Components1Click();
    void BlocksCutpoints1Click();
    void Kcores1Click();
    void Blockbased1Click();
    void HiclusofGeoDistances1Click();
    void Factions1Click();
    void NewmanGirvan1Click();
    void Polish1Click();
    void Consensus1Click();
    void Centralitymeasures1Click();
    void ProspectsLevers1Click();
    void Pivotalmetrics1Click();
    void EgoNetworkModel1Click();
    void Egomeasures1Click();
    void PREmeasures1Click();
    void Reciprocalties1Click();
    void LinkEditor1Click();
    void Nodeattributeeditor1Click();
    void EditnodedatainExcel1Click();
    void Simmelianties1Click();
    void Symmetrize1Click();
    void ReverseDirectionsofties1Click();
    void Reversevalues2Click();
    void CreateNewRelation1Click();
    void Combinerelations1Click();
    void AttributeRelation1Click();
    void CollapseNodesbyattribute1Click();
    void Keep1Click();
    void KeepDelete1Click();
    void Restore1Click();
    void Attribute1Click();
    void ColorClasses1Click();
    void Size1Click();
    void Size3Click();
    void NodeShapeGeneralClick();
    void Attributes2Click();
    void Text1Click();
    void Color3Click();
    void LabelColors1Click();
    void Size2Click();
    void Attributebased1Click();
    void Position1Click();
    void style1Click();
    void Repaint1Click();
    void plabelvisibleClick();
    void Color6Click();
    void NodeRimColor1Click();
    void Size5Click();
    void ByAttribute1Click();
    void Color2Click();
    void Nodeattributebased1Click();
    void Tiestrength1Click();
    void ie1Click();
    void Width1Click();
    void LineSize1Click();
    void Allactiveties1Click();
    void Relation1Click();
    void Color5Click();
    void Size4Click();
    void General2Click();
    void Sharpness1Click();
    void parrowheadvisibleClick();
    void pEdgeLabelsClick();
    void Fontsize1Click();
    void Decimalplaces1Click();
    void Select2Click();
    void Multirelationselection1Click();
    void Color4Click();
    void General1Click();
    void Movie1Click();
    void DisplayOptions1Click();
    void Printersetup1Click();
    void Color10Click();
    void Size8Click();
    void Color11Click();
    void Size9Click();
    void Position2Click();
    void Color12Click();
    void Size10Click();
    void Color13Click();
    void Size11Click();
    void Color14Click();
    void Size12Click();
    void Sharpness2Click();
    void Partitioncolors1Click();
    void Test1Click();
    void Properties1Click();
    void About1Click();
    void ComponentSpacingClick();
    void SpeedButton6Click();
    void LoadTabrixBtnClick();
    void OpenFileBtnClick();
    void OpenAttrBtnClick();
    void ResizeButtonClick();
    void ZoomInBtnClick();
    void SpeedButton2Click();
    void MdsNrPlusEelClick();
    void IsolatesButtonClick();
    void PendantsButtonClick();
    void SelfLoopsButtonClick();
    void SpeedButton5Click();
    void IncreaseNodeLabelSizeClick();
    void DecreaseNodeLabelSizeClick();
    void IncreaseSymbolSizeClick();
    void DecreaseSymbolSizeClick();
    void LabelsButtonClick();
    void ArrowHeadsButtonClick();
    void EdgeWeightButtonClick();
    void SpeedButton1Click();
    void SpeedButton9Click();
    void oldPrint1Click();
    void LeftButtonClick();
    void RightButtonClick();
    void UpButtonClick();
    void DownButtonClick();
    void LeftButtonDblClick();
    void RightButtonDblClick();
    void UpButtonDblClick();
    void DownButtonDblClick();
    void mdslayoutbuttonClick();
    void SpringEmbedder1Click();
    void MDSNodeRepulsion1Click();
    void CircleButtonClick();
    void Pajek2Click();
    void RestoreClick();
    void BitBtn3Click();
    void RecenterButtonClick();
    void Rotate1Click();
    void Style2Click();
    void SaveBitmapButtonClick();
    void SaveBmpButtonClick();
    void Splitter4Moved();
    void PrintButtonClick();
    void BitBtn1Click();
    void BitBtn4Click();
    void BitBtn2Click();
    void BitBtn6Click();
    void MageButtonClick();
    void nonmetricmdsbuttonClick();
    void UpDown1Click();

    // Runs a command from its control: nothing while a layout pumps events unless always
    // (File > Exit), and what it throws goes to the error box.
    void runcommand(void (TMainForm::*handler)(), bool always);
    // Points the fields above at the controls buildmenus made (null when this build lacks one).
    void findcontrols();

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
    // The Stop panel of the run now going on (the main window's own, or one made over the modal
    // dialog that began the run), or null between runs.
    TStopButtonDlg* runpanel() const { return runpanel_; }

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
    // File > New without the question (a random network replaces the network this way).
    void newnetwork() override { resetnetwork(); }
    bool confirmreplace() override { return savechanges(); }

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
    // Saves the drawing's picture to fn in the image format given ("BMP", "JPG").
    void savepicture(const std::string& fn, const char* format);
    // The restore/delete lists filled by fill and opened; after OK applied; redrawn either way.
    void keepdelete(void (*fill)(tkeepdeletelists&));
    // The colour chooser from start; apply gets the colour on OK.
    void choosecolor(TColor start, void (*apply)(TColor));
    void buildpopupmenu();
    // While the core lets pending events run outside a layout, only Escape acts.
    static bool pumping();
    // Whether a key aimed at watched is one for the window's own key handler: a control of
    // this window outside the panels that are forms of their own.
    bool previewskey(QObject* watched) const;
    // Whether watched is a modal window above this one, or inside one.
    bool inmodalbox(QObject* watched) const;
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
    // The network part of File > New, with the caption the program's own.
    void resetnetwork();
    // Points the drawing globals at Image1's picture.
    void usepicture(tqtpicture& picture);

    std::unique_ptr<progressroute> route_;
    checklistmodel* relationsmodel_ = nullptr;
    checklistmodel* valuesmodel_ = nullptr;
    bool layoutrunning_ = false;
    TStopButtonDlg* runpanel_ = nullptr;
    // The modal dialog the run began from: held like the window, unlike a box that comes up
    // during the run.
    QPointer<QWidget> runmodal_;
    // The windows whose close asked the run to stop: they close once it has ended.
    std::vector<QPointer<QWidget>> closeafterrun_;
    // The last press reached the drawing's handler: a release whose press was held back acts
    // on nothing.
    bool pressseen_ = false;
    // A close that a batch script or a run without a display asks for: nothing is asked.
    bool unattendedclose_ = false;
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

// The caption of the program without a file: "Gravlin " + the version text + " - Network
// Visualization Software".
std::string programcaption();
// The banner's lines: the title, "Cite as: " and the reference with the version text.
std::string bannertitle();
std::string bannerreference();

}  // namespace gravlin

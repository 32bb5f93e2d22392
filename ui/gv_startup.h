// How the program starts: the platform services are installed, the main window is made first
// and the dialogs after it, and the main window is shown and activated. Also the main window's
// placement as the settings keep it.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace gravlin {

class TCentralityDlg;
class TComponentsDlg;
class TAboutBoxDlg;
class TAddLinkDlg;
class TDefaultFolderDlg;
class TEgonetDlg;
class TCatAttribToRelation;
class TCollapseNodesByAttribute;
class TDeleteNodes;
class TExportVecDlg;
class TFactionsDlg;
class TFindProgramDlg;
class TKeepDeleteNodesDlg;
class TMainForm;
class TNewmanGirvan;
class TNodePropertiesDlg;
class TOpenFileDlg;
class TPivotalMetricsDlg;
class TPREcentralityDlg;
class TProspectsAndLeversDlg;
class TReciprocalTiesDlg;
class TRelationDlg;
class TReverseDirectionsDlg;
class TPolishClustering;
class TSaveCluDlg;
class TSaveCompleteVNAdlg;
class TSimpleSheet;
class TStopButtonDlg;
class TSymmetrizeDlg;
class TTextDisplayFrm;
class Tdeleteties;
class Trandomgraphfrm;
class Tsavetabrixnetworkdlg;

// The application's title.
inline constexpr const char* applicationtitle = "Gravlin visual network analysis software";

// The forms start-up makes, kept until the program ends: the main window first, then one
// instance of each dialog built so far, in creation order.
struct tprogramforms {
    tprogramforms();
    ~tprogramforms();
    tprogramforms(const tprogramforms&) = delete;
    tprogramforms& operator=(const tprogramforms&) = delete;

    std::unique_ptr<TMainForm> mainform;
    std::unique_ptr<TAboutBoxDlg> aboutboxdlg;
    std::unique_ptr<TTextDisplayFrm> textdisplayfrm;
    std::unique_ptr<TDefaultFolderDlg> defaultfolderdlg;
    std::unique_ptr<TEgonetDlg> egonetdlg;
    std::unique_ptr<TKeepDeleteNodesDlg> keepdeletenodesdlg;
    std::unique_ptr<TSimpleSheet> simplesheet;
    std::unique_ptr<TRelationDlg> relationdlg;
    std::unique_ptr<TSaveCluDlg> savecludlg;
    TFactionsDlg* factionsdlg = nullptr;  // a panel inside the main window, owned by it
    std::unique_ptr<TNewmanGirvan> newmangirvan;
    std::unique_ptr<TAddLinkDlg> addlinkdlg;
    std::unique_ptr<TSaveCompleteVNAdlg> savecompletevnadlg;
    std::unique_ptr<TOpenFileDlg> openfiledlg;
    std::unique_ptr<Tsavetabrixnetworkdlg> savetabrixnetworkdlg;
    std::unique_ptr<TNodePropertiesDlg> nodepropertiesdlg;
    std::unique_ptr<TReciprocalTiesDlg> reciprocaltiesdlg;
    std::unique_ptr<TSymmetrizeDlg> symmetrizedlg;
    std::unique_ptr<TCentralityDlg> centralitydlg;
    TStopButtonDlg* stopbuttondlg = nullptr;  // a panel inside the main window, owned by it
    std::unique_ptr<TComponentsDlg> componentsdlg;
    std::unique_ptr<TPivotalMetricsDlg> pivotalmetricsdlg;
    std::unique_ptr<TPREcentralityDlg> precentralitydlg;
    std::unique_ptr<TExportVecDlg> exportvecdlg;
    std::unique_ptr<TProspectsAndLeversDlg> prospectsandleversdlg;
    std::unique_ptr<TReverseDirectionsDlg> reversedirectionsdlg;
    std::unique_ptr<Trandomgraphfrm> randomgraphfrm;
    std::unique_ptr<TFindProgramDlg> findprogramdlg;
    std::unique_ptr<TCatAttribToRelation> catattribtorelation;
    std::unique_ptr<TCollapseNodesByAttribute> collapsenodesbyattribute;
    std::unique_ptr<TPolishClustering> polishclustering;
    std::unique_ptr<TDeleteNodes> deletenodes;
    std::unique_ptr<Tdeleteties> deleteties;
    // The forms' class names ("gravlin::TMainForm") in the order start-up made them.
    std::vector<std::string> creationorder;
};

// The services the network core and the tables reach through hooks, on Qt: message boxes
// (unless messageboxes is false: messages then go to standard error and block nothing),
// settings (INI files), the clipboard's text, starting outside programs, the metafile canvas and
// today's date as the locale writes it. Needs a QApplication.
void installplatformservices(bool messageboxes = true);

// Whether the arguments ask for a batch run: the first begins with "batch" (any case).
bool isbatchrun(const std::vector<std::string>& arguments);

// Whether the application runs on Qt's offscreen or minimal platform, which show no window.
// Needs a QApplication.
bool onheadlessplatform();

// The command-line arguments without the program name (Qt's own options already removed).
std::vector<std::string> commandlinearguments();

// The title, the main window with its creation handler, the dialogs, then the main window
// shown and activated, whose first activation handles arguments. A batch run on a headless
// platform makes the main window headless. Needs a QApplication and the services of
// installplatformservices (or doubles of them).
std::unique_ptr<tprogramforms> startprogram(const std::vector<std::string>& arguments);

// The whole program: the application object, the services, startprogram with the command
// line, and the event loop until the main window closes. Returns the exit code. A batch run
// with no display (none of DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM set) runs on the offscreen
// platform. A batch run on the offscreen or minimal platform shows no message box, ends once
// its script has run and answers 0 when the script ran, else 1.
int runprogram(int argc, char** argv);

// Writes "Top", "Left", "Width", "Height" and "State" of the window: its frame position, its
// size without the frame, and 1 when minimised, 2 when maximised, else 0.
void saveformplacement(const QWidget& form);

// Reads the same five values, each defaulting to the window's current one and checked against
// what the program writes and the screens there are, and applies them.
void loadformplacement(QWidget& form);

}  // namespace gravlin

// How the program starts: the platform services are installed, the main window is made first
// and the dialogs after it, and the main window is shown and activated. Also the main window's
// placement as the settings keep it.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace gravlin {

class TAttribLayoutDlg;
class TCircleDlg;
class TDefaultFolderDlg;
class TExportVecDlg;
class TFindProgramDlg;
class TGroupByAttributeDlg;
class TMainForm;
class TMdsDlg;
class TNewmanGirvan;
class TOpenFileDlg;
class TOrdinationDlg;
class TRotateDlg;
class TSaveCluDlg;
class TSaveCompleteVNAdlg;
class TSimpleSheet;
class TStopButtonDlg;
class TTextDisplayFrm;
class Tgroupbycontattribute;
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
    std::unique_ptr<TTextDisplayFrm> textdisplayfrm;
    std::unique_ptr<TMdsDlg> mdsdlg;
    std::unique_ptr<TRotateDlg> rotatedlg;
    std::unique_ptr<TDefaultFolderDlg> defaultfolderdlg;
    std::unique_ptr<TSimpleSheet> simplesheet;
    std::unique_ptr<TSaveCluDlg> savecludlg;
    std::unique_ptr<TNewmanGirvan> newmangirvan;
    std::unique_ptr<TOrdinationDlg> ordinationdlg;
    std::unique_ptr<TAttribLayoutDlg> attriblayoutdlg;
    std::unique_ptr<TSaveCompleteVNAdlg> savecompletevnadlg;
    std::unique_ptr<TOpenFileDlg> openfiledlg;
    std::unique_ptr<Tsavetabrixnetworkdlg> savetabrixnetworkdlg;
    std::unique_ptr<TCircleDlg> circledlg;
    TStopButtonDlg* stopbuttondlg = nullptr;  // a panel inside the main window, owned by it
    std::unique_ptr<TExportVecDlg> exportvecdlg;
    std::unique_ptr<TGroupByAttributeDlg> groupbyattributedlg;
    std::unique_ptr<TFindProgramDlg> findprogramdlg;
    std::unique_ptr<Tgroupbycontattribute> groupbycontattribute;
    // The forms' class names ("gravlin::TMainForm") in the order start-up made them.
    std::vector<std::string> creationorder;
};

// The services the network core and the tables reach through hooks, on Qt: message boxes,
// settings (INI files), the clipboard's text, starting outside programs, the metafile canvas and
// today's date as the locale writes it. Needs a QApplication.
void installplatformservices();

// The command-line arguments without the program name (Qt's own options already removed).
std::vector<std::string> commandlinearguments();

// The title, the main window with its creation handler, the dialogs, then the main window
// shown and activated, whose first activation handles arguments. Needs a QApplication and the
// services of installplatformservices (or doubles of them).
std::unique_ptr<tprogramforms> startprogram(const std::vector<std::string>& arguments);

// The whole program: the application object, the services, startprogram with the command
// line, and the event loop until the main window closes. Returns the exit code.
int runprogram(int argc, char** argv);

// Writes "Top", "Left", "Width", "Height" and "State" of the window: its frame position, its
// size without the frame, and 1 when minimised, 2 when maximised, else 0.
void saveformplacement(const QWidget& form);

// Reads the same five values, each defaulting to the window's current one and checked against
// what the program writes and the screens there are, and applies them.
void loadformplacement(QWidget& form);

}  // namespace gravlin

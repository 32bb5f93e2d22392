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
class TAttribLayoutDlg;
class TCircleDlg;
class TDefaultFolderDlg;
class TEgonetDlg;
class TEdgeListEditorForm;
class TEgoNetViewer;
class TCatAttribToRelation;
class TCollapseNodesByAttribute;
class TDeleteNodes;
class TArrowHeadsDlg;
class TArrowSizeByAttr;
class TAskLabelColor;
class TAskLabelSize;
class TAskLabelStyle;
class TAskLineSize;
class TAskNodeColor;
class TAskNodeShape;
class TAskNodeSize;
class TAskRimColor;
class TAttribLineColorDlg;
class TAttribShapesDlg;
class Tattribsizedlg;
class Tlabelpositiondlg;
class Treversedlg;
class TDisplayOptions;
class TEdgeWeightsDlg;
class THeadSizeByRelation;
class TLabelSizeByAttrib;
class TLineColorsByRelation;
class TLineColorsByTieStrength;
class TLineSizeByRelation;
class TLineStyleByRelation;
class TLineStyleByTieStrength;
class TLineStyleGeneral;
class TLinkStyleEditor;
class TNodeLabelsDlg;
class TPropertiesDlg;
class TRimSizeByAttrib;
class TSizeByAttrib;
class TSymbolColorsByAttrib;
class TExportVecDlg;
class TFactionsDlg;
class TFindProgramDlg;
class TKeepDeleteNodesDlg;
class TGroupByAttributeDlg;
class TMainForm;
class TMdsDlg;
class TNewmanGirvan;
class TNodeAttribEditor;
class TNodeAttributeEditor;
class TNodePropertiesDlg;
class TOpenFileDlg;
class TPivotalMetricsDlg;
class TPREcentralityDlg;
class TProspectsAndLeversDlg;
class TQuorlsChartDlg;
class TReciprocalTiesDlg;
class TRelationDlg;
class TReverseDirectionsDlg;
class TPolishClustering;
class TOrdinationDlg;
class TRotateDlg;
class TSaveCluDlg;
class TSaveCompleteVNAdlg;
class TSimpleSheet;
class TStopButtonDlg;
class TSymmetrizeDlg;
class TTextDisplayFrm;
class Tdeleteties;
class Trandomgraphfrm;
class TSymbolSizeByAttrib;
class Tattribcolorsdlg2;
class TattriblabelcolorsDlg;
class Tattriblabelstextdlg;
class Tcolorlinesbyrelationdlg;
class Tcolorsbyattrib;
class Tlabelcolorsbyattrib;
class Tlabelsizebyattribdlg;
class Tlinewidthdlg;
class Tpartitioncolorsdlg;
class Trelationtiecolordlg;
class Trimcolorsbyattrib;
class Tgroupbycontattribute;
class Tsavetabrixnetworkdlg;
class Tsetlabelcolorsbyattrib;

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
    std::unique_ptr<Tlabelpositiondlg> labelpositiondlg;
    std::unique_ptr<Tpartitioncolorsdlg> partitioncolorsdlg;
    std::unique_ptr<TAttribShapesDlg> attribshapesdlg;
    std::unique_ptr<Tattribsizedlg> attribsizedlg;
    std::unique_ptr<TTextDisplayFrm> textdisplayfrm;
    std::unique_ptr<TMdsDlg> mdsdlg;
    std::unique_ptr<TAttribLineColorDlg> attriblinecolordlg;
    std::unique_ptr<TRotateDlg> rotatedlg;
    std::unique_ptr<Tlinewidthdlg> linewidthdlg;
    std::unique_ptr<Trelationtiecolordlg> relationtiecolordlg;
    std::unique_ptr<Treversedlg> reversedlg;
    std::unique_ptr<TDefaultFolderDlg> defaultfolderdlg;
    std::unique_ptr<TEgonetDlg> egonetdlg;
    std::unique_ptr<TKeepDeleteNodesDlg> keepdeletenodesdlg;
    std::unique_ptr<TSimpleSheet> simplesheet;
    std::unique_ptr<Tattriblabelstextdlg> attriblabelstextdlg;
    std::unique_ptr<TRelationDlg> relationdlg;
    std::unique_ptr<TSaveCluDlg> savecludlg;
    TFactionsDlg* factionsdlg = nullptr;  // a panel inside the main window, owned by it
    std::unique_ptr<TNewmanGirvan> newmangirvan;
    std::unique_ptr<TattriblabelcolorsDlg> attriblabelcolorsdlg;
    std::unique_ptr<Tcolorlinesbyrelationdlg> colorlinesbyrelationdlg;
    std::unique_ptr<TOrdinationDlg> ordinationdlg;
    std::unique_ptr<TAttribLayoutDlg> attriblayoutdlg;
    std::unique_ptr<TEdgeListEditorForm> edgelisteditorform;  // older build only
    std::unique_ptr<TNodeAttributeEditor> nodeattributeeditor;
    std::unique_ptr<Tattribcolorsdlg2> attribcolorsdlg2;
    std::unique_ptr<TAddLinkDlg> addlinkdlg;
    std::unique_ptr<TQuorlsChartDlg> quorlschartdlg;
    std::unique_ptr<TSaveCompleteVNAdlg> savecompletevnadlg;
    std::unique_ptr<TOpenFileDlg> openfiledlg;
    std::unique_ptr<Tlabelsizebyattribdlg> labelsizebyattribdlg;
    std::unique_ptr<Tsavetabrixnetworkdlg> savetabrixnetworkdlg;
    std::unique_ptr<TCircleDlg> circledlg;
    std::unique_ptr<TPropertiesDlg> propertiesdlg;
    std::unique_ptr<TNodePropertiesDlg> nodepropertiesdlg;
    std::unique_ptr<TReciprocalTiesDlg> reciprocaltiesdlg;
    std::unique_ptr<TSymmetrizeDlg> symmetrizedlg;
    std::unique_ptr<TCentralityDlg> centralitydlg;
    TStopButtonDlg* stopbuttondlg = nullptr;  // a panel inside the main window, owned by it
    std::unique_ptr<TComponentsDlg> componentsdlg;
    std::unique_ptr<TPivotalMetricsDlg> pivotalmetricsdlg;
    std::unique_ptr<TPREcentralityDlg> precentralitydlg;
    std::unique_ptr<TExportVecDlg> exportvecdlg;
    std::unique_ptr<TArrowHeadsDlg> arrowheadsdlg;
    std::unique_ptr<TNodeLabelsDlg> nodelabelsdlg;
    std::unique_ptr<TEdgeWeightsDlg> edgeweightsdlg;
    std::unique_ptr<TReverseDirectionsDlg> reversedirectionsdlg;
    std::unique_ptr<TProspectsAndLeversDlg> prospectsandleversdlg;
    std::unique_ptr<TGroupByAttributeDlg> groupbyattributedlg;
    std::unique_ptr<Trandomgraphfrm> randomgraphfrm;
    std::unique_ptr<TEgoNetViewer> egonetviewer;
    std::unique_ptr<TLinkStyleEditor> linkstyleeditor;
    std::unique_ptr<TLineStyleByRelation> linestylebyrelation;
    std::unique_ptr<TFindProgramDlg> findprogramdlg;
    std::unique_ptr<TLineStyleGeneral> linestylegeneral;
    std::unique_ptr<TLineStyleByTieStrength> linestylebytiestrength;
    std::unique_ptr<TAskNodeColor> asknodecolor;
    std::unique_ptr<TAskNodeSize> asknodesize;
    std::unique_ptr<TAskNodeShape> asknodeshape;
    std::unique_ptr<TAskLabelColor> asklabelcolor;
    std::unique_ptr<TAskLabelSize> asklabelsize;
    std::unique_ptr<TAskLabelStyle> asklabelstyle;
    std::unique_ptr<TAskRimColor> askrimcolor;
    std::unique_ptr<TCatAttribToRelation> catattribtorelation;
    std::unique_ptr<Tgroupbycontattribute> groupbycontattribute;
    std::unique_ptr<TCollapseNodesByAttribute> collapsenodesbyattribute;
    std::unique_ptr<TPolishClustering> polishclustering;
    std::unique_ptr<TDisplayOptions> displayoptions;
    std::unique_ptr<TDeleteNodes> deletenodes;
    std::unique_ptr<TAskLineSize> asklinesize;
    std::unique_ptr<Tdeleteties> deleteties;
    std::unique_ptr<TArrowSizeByAttr> arrowsizebyattr;
    // Not made in the older build:
    std::unique_ptr<Tsetlabelcolorsbyattrib> setlabelcolorsbyattrib;
    std::unique_ptr<Tcolorsbyattrib> colorsbyattrib;
    std::unique_ptr<Trimcolorsbyattrib> rimcolorsbyattrib;
    std::unique_ptr<Tlabelcolorsbyattrib> labelcolorsbyattrib;
    std::unique_ptr<TSymbolColorsByAttrib> symbolcolorsbyattrib;
    std::unique_ptr<TLineColorsByTieStrength> linecolorsbytiestrength;
    std::unique_ptr<TNodeAttribEditor> nodeattribeditor;
    std::unique_ptr<TLineColorsByRelation> linecolorsbyrelation;
    std::unique_ptr<TSizeByAttrib> sizebyattrib;
    std::unique_ptr<TSymbolSizeByAttrib> symbolsizebyattrib;
    std::unique_ptr<TLabelSizeByAttrib> labelsizebyattrib;
    std::unique_ptr<TRimSizeByAttrib> rimsizebyattrib;
    std::unique_ptr<TLineSizeByRelation> linesizebyrelation;
    std::unique_ptr<THeadSizeByRelation> headsizebyrelation;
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
// platform, without Qt's notes of what such a session lacks. A batch run on the offscreen or
// minimal platform shows no message box, ends once its script has run and answers 0 when the
// script ran, else 1.
int runprogram(int argc, char** argv);

// Writes "Top", "Left", "Width", "Height" and "State" of the window: its frame position, its
// size without the frame, and 1 when minimised, 2 when maximised, else 0.
void saveformplacement(const QWidget& form);

// Reads the same five values, each defaulting to the window's current one and checked against
// what the program writes and the screens there are, and applies them, the frame kept within
// the work area.
void loadformplacement(QWidget& form);

}  // namespace gravlin

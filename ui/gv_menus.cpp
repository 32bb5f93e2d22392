/*
 * Declares the main window's menu items and toolbar controls as one table of tmenurow rows. Each
 * row carries a " > " separated menu path or a toolbar caption, an object name, a hint, its check
 * state, visibility, a build tag, and a TMainForm handler together with that handler's name.
 * menurows joins the row groups once into a static vector. buildmenus walks that vector and skips
 * rows not meant for this build. For item rows it creates submenus from the path on first need and
 * adds an action; other rows become a spin box or a tool button. Every control routes its trigger
 * through form.runcommand. After that, submenus with no visible entries are hidden and
 * form.findcontrols is called. unboundhandlers lists further handler names and members that no row
 * uses.
 */
#include "ui/gv_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <map>

#include "lib/ucommon.h"
#include "platform/qtmessages.h"
#include "ui/gv_mainform.h"

namespace gravlin {

namespace {

// Short aliases so the row lists can tag rows as both, current or older.
constexpr tmenubuild both = tmenubuild::both;
constexpr tmenubuild current = tmenubuild::current;
constexpr tmenubuild older = tmenubuild::older;

// The handler's name and member, written once.
#define HANDLER(name) #name, &TMainForm::name

// Item row for a menu: its shortcut, hint and caption strings are empty, it is neither checkable
// nor checked, it is visible unless stated, and it is built in both builds unless a tag is passed.
tmenurow it(const char* path, const char* component, const char* handlername, tmainhandler handler,
            tmenubuild builds = both, bool visible = true) {
    return tmenurow{
        tmenucontrol::item, path,   component, "", "", "", false, false, visible, builds,
        handlername,        handler};
}

// The hidden row is still built: its action exists with object name and handler property set, but
// isVisible is false, which later lets hideemptymenus hide a submenu holding only such rows.
tmenurow hidden(const char* path, const char* component, const char* handlername,
                tmainhandler handler) {
    return it(path, component, handlername, handler, both, false);
}

// This and the next two modifiers take the row by value and return the changed copy, so they nest,
// as in withshortcut(it(...), "Ctrl+C").
tmenurow withhint(tmenurow row, const char* hint) {
    row.hint = hint;
    return row;
}

tmenurow checkable(tmenurow row, bool checked) {
    row.checkable = true;
    row.checked = checked;
    return row;
}

tmenurow withshortcut(tmenurow row, const char* shortcut) {
    row.shortcut = shortcut;
    return row;
}

// Toolbar button row with an empty path, so buildmenus never splits it. It is visible and
// unchecked, and it is built in both builds unless a tag is passed.
tmenurow tb(const char* component, const char* hint, const char* caption, const char* handlername,
            tmainhandler handler, tmenubuild builds = both) {
    return tmenurow{
        tmenucontrol::button, "",     component, "", hint, caption, false, false, true, builds,
        handlername,          handler};
}

// Checkable toolbar button that starts pressed when down is true; it is always built in both
// builds, since tb's default is used.
tmenurow toggle(const char* component, const char* hint, const char* caption, bool down,
                const char* handlername, tmainhandler handler) {
    return checkable(tb(component, hint, caption, handlername, handler), down);
}

// The "&" marks each entry's mnemonic letter, and " > " separates menu levels. The two Launch
// items reuse the Mage1Click and NetworkCoords1Click handlers under their own object names.
std::vector<tmenurow> filerows() {
    return {
        it("&File > &New (blank)", "Reset1", HANDLER(Reset1Click)),
        it("&File > &Open > &Tabrix dataset > &Network", "Networkdata1",
           HANDLER(Networkdata1Click)),
        it("&File > &Open > &Tabrix dataset > 2-Mode network", "N2Modenetwork1",
           HANDLER(N2Modenetwork1Click)),
        it("&File > &Open > &Tabrix dataset > &Attribute data", "Attributedata1",
           HANDLER(Attributedata1Click)),
        it("&File > &Open > &Tabrix dataset > &Coordinates", "Coordinates1",
           HANDLER(Coordinates1Click)),
        it("&File > &Open > Tabrix &DL text file > &Network (1-mode)", "Network1",
           HANDLER(Network1Click)),
        it("&File > &Open > Tabrix &DL text file > &2-Mode Network", "N2ModeNetwork2",
           HANDLER(N2ModeNetwork2Click)),
        it("&File > &Open > Tabrix &DL text file > &Attributes", "Attributes1",
           HANDLER(Attributes1Click)),
        it("&File > &Open > &Pajek text file > &Network data", "Networkdata2",
           HANDLER(Networkdata2Click)),
        it("&File > &Open > &Pajek text file > &Attributes", "Attributes4",
           HANDLER(Attributes4Click)),
        it("&File > &Open > &Vna text file > &Complete", "Complete2", HANDLER(Complete2Click)),
        it("&File > &Open > &Vna text file > &Attributes", "Vnatextfile1",
           HANDLER(Vnatextfile1Click)),
        it("&File > &Random", "Random1", HANDLER(Random1Click)),
        it("&File > &Save Diagram As > &Metafile", "Metafile1", HANDLER(Metafile1Click)),
        it("&File > &Save Diagram As > &Bitmap", "Savebitmap1", HANDLER(Savebitmap1Click)),
        it("&File > &Save Diagram As > &Jpeg", "SaveJpeg1", HANDLER(SaveJpeg1Click)),
        it("&File > Save Data As > &Pajek > Net file", "NetworkCoords1",
           HANDLER(NetworkCoords1Click)),
        it("&File > Save Data As > &Pajek > Clu file", "Clufile1", HANDLER(Clufile1Click)),
        it("&File > Save Data As > &Pajek > Vec file", "Vecfile1", HANDLER(Vecfile1Click)),
        it("&File > Save Data As > &Mage", "Mage1", HANDLER(Mage1Click)),
        it("&File > Save Data As > &Tabrix > &Binary Network", "MenuZavavaZivwork",
           HANDLER(MenuZavavaZivworkClick)),
        it("&File > Save Data As > &Tabrix > &Valued Network", "ValuedNetwork1",
           HANDLER(ValuedNetwork1Click)),
        it("&File > Save Data As > &Tabrix > &Attributes", "Attributes3",
           HANDLER(Attributes3Click)),
        it("&File > Save Data As > &Vna", "Complete1", HANDLER(Complete1Click)),
        it("&File > Launch &Mage", "LaunchMage1", HANDLER(Mage1Click)),
        it("&File > Launch &Pajek", "LaunchPajek1", HANDLER(NetworkCoords1Click)),
        it("&File > &Print", "Print1", HANDLER(Print1Click)),
        it("&File > Printer Setup", "PrinterSetup2", HANDLER(PrinterSetup2Click)),
        it("&File > Default &Folder", "Folder1", HANDLER(Folder1Click)),
        it("&File > &Batch", "Batch1", HANDLER(Batch1Click)),
        it("&File > &Exit", "N10", HANDLER(N10Click)),
    };
}

// The two Copy1 rows share an object name but carry the opposite tags current and older, so
// inthisbuild keeps exactly one of them in any build.
std::vector<tmenurow> editlayoutrows() {
    return {
        withshortcut(it("&Edit > &Copy to clipboard", "Copy1", HANDLER(Copy1Click), current),
                     "Ctrl+C"),
        withshortcut(it("&Edit > &Copy", "Copy1", HANDLER(Copy1Click), older), "Ctrl+C"),
        it("&Layout > Graph-Theoretic layout > &Spring embedding", "MDS1", HANDLER(MDS1Click)),
        it("&Layout > Graph-Theoretic layout > MDS", "NonMetricMDS1", HANDLER(NonMetricMDS1Click)),
        it("&Layout > Graph-Theoretic layout > Gower", "Gower1", HANDLER(Gower1Click)),
        it("&Layout > Graph-Theoretic layout > &Principal Components", "PrincipalComponents1",
           HANDLER(PrincipalComponents1Click)),
        it("&Layout > Scaling/Ordination", "iestrength1", HANDLER(iestrength1Click)),
        it("&Layout > Attribs as coordinates", "Attribsascoordinates1",
           HANDLER(Attribsascoordinates1Click)),
        it("&Layout > Group by Attribute > Categorical Attribute", "Groupbyattribute1",
           HANDLER(Groupbyattribute1Click)),
        it("&Layout > Group by Attribute > Continuous Attribute", "ContinuousAttribute1",
           HANDLER(ContinuousAttribute1Click)),
        it("&Layout > &Circle", "Circle1", HANDLER(Circle1Click)),
        it("&Layout > &Random", "Random2", HANDLER(Random2Click)),
        hidden("&Layout > Crossed Lines", "CrossedLines1", HANDLER(CrossedLines1Click)),
        it("&Layout > &Ego Networks (new)", "EgoNetworksnew1", HANDLER(EgoNetworksnew1Click)),
        it("&Layout > Ego Networks (simple)", "Egonets1", HANDLER(Egonets1Click)),
        it("&Layout > Q&uorl's Chart", "QuorlsChart1", HANDLER(QuorlsChart1Click)),
        it("&Layout > Mo&ve/Rotate", "Move1", HANDLER(Move1Click)),
        it("&Layout > Resize", "Resize1", HANDLER(Resize1Click)),
        it("&Layout > Recenter", "Recenter1", HANDLER(Recenter1Click)),
        it("&Layout > Refresh", "Refresh1", HANDLER(Refresh1Click)),
    };
}

// "&&" shows a literal ampersand in the menu text, since a single "&" would mark a mnemonic.
std::vector<tmenurow> analysistransformrows() {
    return {
        it("&Analysis > &Isolates", "Isolates1", HANDLER(Isolates1Click)),
        it("&Analysis > &Components", "Components1", HANDLER(Components1Click)),
        it("&Analysis > &Blocks && Cutpoints", "BlocksCutpoints1", HANDLER(BlocksCutpoints1Click)),
        it("&Analysis > &K-cores", "Kcores1", HANDLER(Kcores1Click)),
        it("&Analysis > &Subgroups > Block-based", "Blockbased1", HANDLER(Blockbased1Click)),
        it("&Analysis > &Subgroups > Hiclus of Geo Distances", "HiclusofGeoDistances1",
           HANDLER(HiclusofGeoDistances1Click)),
        it("&Analysis > &Subgroups > &Factions", "Factions1", HANDLER(Factions1Click)),
        it("&Analysis > &Subgroups > Girvan-Newman", "NewmanGirvan1", HANDLER(NewmanGirvan1Click)),
        it("&Analysis > &Subgroups > Polish", "Polish1", HANDLER(Polish1Click)),
        hidden("&Analysis > Consensus", "Consensus1", HANDLER(Consensus1Click)),
        it("&Analysis > Centrality measures", "Centralitymeasures1",
           HANDLER(Centralitymeasures1Click)),
        it("&Analysis > &Prospects and Levers", "ProspectsLevers1", HANDLER(ProspectsLevers1Click)),
        it("&Analysis > Pivotal metrics", "Pivotalmetrics1", HANDLER(Pivotalmetrics1Click)),
        it("&Analysis > Structural Holes > Ego Network Model", "EgoNetworkModel1",
           HANDLER(EgoNetworkModel1Click)),
        it("&Analysis > Structural Holes > Whole Network model", "Egomeasures1",
           HANDLER(Egomeasures1Click)),
        it("&Analysis > PRE measures", "PREmeasures1", HANDLER(PREmeasures1Click)),
        it("&Analysis > Reciprocal ties", "Reciprocalties1", HANDLER(Reciprocalties1Click)),
        hidden("&Transform > &Link Editor", "LinkEditor1", HANDLER(LinkEditor1Click)),
        it("&Transform > &Node attribute editor", "Nodeattributeeditor1",
           HANDLER(Nodeattributeeditor1Click)),
        hidden("&Transform > Edit node data in E&xcel", "EditnodedatainExcel1",
               HANDLER(EditnodedatainExcel1Click)),
        it("&Transform > Simmelian ties", "Simmelianties1", HANDLER(Simmelianties1Click)),
        it("&Transform > Symmetrize (binary ties only)", "Symmetrize1", HANDLER(Symmetrize1Click)),
        it("&Transform > Reverse Directions of ties", "ReverseDirectionsofties1",
           HANDLER(ReverseDirectionsofties1Click)),
        it("&Transform > &Reverse values", "Reversevalues2", HANDLER(Reversevalues2Click)),
        hidden("&Transform > &Scalar adjustment", "Scalaradjustment1",
               HANDLER(Reversevalues2Click)),
        withhint(it("&Transform > Create New Relation", "CreateNewRelation1",
                    HANDLER(CreateNewRelation1Click)),
                 "Memorize currently visible links as a new relation"),
        hidden("&Transform > &Combine relations", "Combinerelations1",
               HANDLER(Combinerelations1Click)),
        it("&Transform > Attribute-->Relation", "AttributeRelation1",
           HANDLER(AttributeRelation1Click)),
        it("&Transform > Collapse Nodes by attribute", "CollapseNodesbyattribute1",
           HANDLER(CollapseNodesbyattribute1Click)),
        it("&Transform > &Restore/delete > &Nodes", "Keep1", HANDLER(Keep1Click)),
        it("&Transform > &Restore/delete > &Ties", "KeepDelete1", HANDLER(KeepDelete1Click)),
        it("&Transform > &Restore/delete > &Restore all deletions", "Restore1",
           HANDLER(Restore1Click)),
    };
}

// Rims > Size depends on the build: the current build makes it a submenu with two items, the older
// build a plain item, and both reuse the object name Size5.
std::vector<tmenurow> noderows() {
    return {
        it("&Properties > &Nodes > &Symbols > &Color > &General - all active nodes", "Attribute1",
           HANDLER(Attribute1Click)),
        it("&Properties > &Nodes > &Symbols > &Color > &Attribute-based", "ColorClasses1",
           HANDLER(ColorClasses1Click)),
        it("&Properties > &Nodes > &Symbols > &Size > &General - all active nodes", "Size1",
           HANDLER(Size1Click)),
        it("&Properties > &Nodes > &Symbols > &Size > &Attribute-based", "Size3",
           HANDLER(Size3Click)),
        it("&Properties > &Nodes > &Symbols > Sha&pe > &General - all active nodes",
           "NodeShapeGeneral", HANDLER(NodeShapeGeneralClick)),
        it("&Properties > &Nodes > &Symbols > Sha&pe > &Attribute-based", "Attributes2",
           HANDLER(Attributes2Click)),
        it("&Properties > &Nodes > La&bels > &Text", "Text1", HANDLER(Text1Click)),
        it("&Properties > &Nodes > La&bels > &Color > &General -all active nodes", "Color3",
           HANDLER(Color3Click)),
        it("&Properties > &Nodes > La&bels > &Color > &Attribute-based", "LabelColors1",
           HANDLER(LabelColors1Click)),
        it("&Properties > &Nodes > La&bels > &Size > &General - all active nodes", "Size2",
           HANDLER(Size2Click)),
        it("&Properties > &Nodes > La&bels > &Size > &Attribute-based", "Attributebased1",
           HANDLER(Attributebased1Click)),
        it("&Properties > &Nodes > La&bels > &Position", "Position1", HANDLER(Position1Click)),
        it("&Properties > &Nodes > La&bels > Placement st&yle", "style1", HANDLER(style1Click)),
        it("&Properties > &Nodes > La&bels > Repaint", "Repaint1", HANDLER(Repaint1Click)),
        checkable(it("&Properties > &Nodes > La&bels > &Visible", "plabelvisible",
                     HANDLER(plabelvisibleClick)),
                  true),
        it("&Properties > &Nodes > &Rims > &Color > &General - all active nodes", "Color6",
           HANDLER(Color6Click)),
        it("&Properties > &Nodes > &Rims > &Color > &Attributes", "NodeRimColor1",
           HANDLER(NodeRimColor1Click)),
        it("&Properties > &Nodes > &Rims > &Size > General (uniform size)", "Size5",
           HANDLER(Size5Click), current),
        it("&Properties > &Nodes > &Rims > &Size > By Attribute", "ByAttribute1",
           HANDLER(ByAttribute1Click), current),
        it("&Properties > &Nodes > &Rims > &Size", "Size5", HANDLER(Size5Click), older),
    };
}

// In the current build the weight-label entries sit in a Labels (weights) submenu; the older build
// puts a single Labels visible item straight under Lines. The pEdgeLabels check starts off in both
// builds.
std::vector<tmenurow> linerows() {
    return {
        it("&Properties > &Lines > &Color > &General", "Color2", HANDLER(Color2Click)),
        it("&Properties > &Lines > &Color > &Node attribute-based", "Nodeattributebased1",
           HANDLER(Nodeattributebased1Click)),
        it("&Properties > &Lines > &Color > &Tie strength", "Tiestrength1",
           HANDLER(Tiestrength1Click)),
        it("&Properties > &Lines > &Color > &Relation", "ie1", HANDLER(ie1Click)),
        it("&Properties > &Lines > &Size > &All Active Ties", "Width1", HANDLER(Width1Click)),
        it("&Properties > &Lines > &Size > &Tie Strength", "LineSize1", HANDLER(LineSize1Click)),
        it("&Properties > &Lines > St&yle > &All active ties", "Allactiveties1",
           HANDLER(Allactiveties1Click)),
        it("&Properties > &Lines > St&yle > &Relation-based", "Relation1", HANDLER(Relation1Click)),
        it("&Properties > &Lines > Arrow heads > &Color", "Color5", HANDLER(Color5Click)),
        it("&Properties > &Lines > Arrow heads > &Size > &General", "Size4", HANDLER(Size4Click)),
        it("&Properties > &Lines > Arrow heads > &Size > by &Tie Strength", "General2",
           HANDLER(General2Click)),
        it("&Properties > &Lines > Arrow heads > &Sharpness", "Sharpness1",
           HANDLER(Sharpness1Click)),
        it("&Properties > &Lines > Arrow heads > &Visible", "parrowheadvisible",
           HANDLER(parrowheadvisibleClick)),
        checkable(it("&Properties > &Lines > Labels (weights) > Labels visible", "pEdgeLabels",
                     HANDLER(pEdgeLabelsClick), current),
                  false),
        it("&Properties > &Lines > Labels (weights) > Font size", "Fontsize1",
           HANDLER(Fontsize1Click), current),
        it("&Properties > &Lines > Labels (weights) > Decimal places", "Decimalplaces1",
           HANDLER(Decimalplaces1Click), current),
        checkable(it("&Properties > &Lines > Labels visible", "pEdgeLabels",
                     HANDLER(pEdgeLabelsClick), older),
                  false),
        hidden("&Properties > &Lines > Single-relation selection", "Select2",
               HANDLER(Select2Click)),
        it("&Properties > &Lines > Multi-relation selection", "Multirelationselection1",
           HANDLER(Multirelationselection1Click)),
        it("&Properties > Back&ground > &Color", "Color4", HANDLER(Color4Click)),
        it("&Properties > General", "General1", HANDLER(General1Click)),
    };
}

// Every Default properties row is hidden, so hideemptymenus hides that submenu and all of its
// children, while Options stays visible through its visible items.
std::vector<tmenurow> optionshelprows() {
    return {
        hidden("&Options > &View > &Movie", "Movie1", HANDLER(Movie1Click)),
        it("&Options > Display Options", "DisplayOptions1", HANDLER(DisplayOptions1Click)),
        it("&Options > &Printer setup", "Printersetup1", HANDLER(Printersetup1Click)),
        hidden("&Options > Default properties > Nodes > &Color", "Color10", HANDLER(Color10Click)),
        hidden("&Options > Default properties > Nodes > &Size", "Size8", HANDLER(Size8Click)),
        hidden("&Options > Default properties > Node Labels > &Color", "Color11",
               HANDLER(Color11Click)),
        hidden("&Options > Default properties > Node Labels > &Size", "Size9", HANDLER(Size9Click)),
        hidden("&Options > Default properties > Node Labels > &Position", "Position2",
               HANDLER(Position2Click)),
        hidden("&Options > Default properties > &Node Rims > &Color", "Color12",
               HANDLER(Color12Click)),
        hidden("&Options > Default properties > &Node Rims > &Size", "Size10",
               HANDLER(Size10Click)),
        hidden("&Options > Default properties > &Lines > &Color", "Color13", HANDLER(Color13Click)),
        hidden("&Options > Default properties > &Lines > &Size", "Size11", HANDLER(Size11Click)),
        hidden("&Options > Default properties > &Arrowheads > &Color", "Color14",
               HANDLER(Color14Click)),
        hidden("&Options > Default properties > &Arrowheads > &Size", "Size12",
               HANDLER(Size12Click)),
        hidden("&Options > Default properties > &Arrowheads > &Sharpness", "Sharpness2",
               HANDLER(Sharpness2Click)),
        hidden("&Options > Default properties > Partition colors", "Partitioncolors1",
               HANDLER(Partitioncolors1Click)),
        hidden("&Options > Test", "Test1", HANDLER(Test1Click)),
        it("&Options > Properties", "Properties1", HANDLER(Properties1Click)),
        it("&Help > &About", "About1", HANDLER(About1Click)),
    };
}

// Buttons whose only face was a glyph carry short texts of ours.
std::vector<tmenurow> toolbarrows() {
    // Built as a button row and then switched to spacing, so buildmenus makes a spin box for it
    // instead of a tool button. It exists only in the current build.
    tmenurow spacing =
        tb("ComponentSpacing", "Component spacing", "", HANDLER(ComponentSpacingClick), current);
    spacing.control = tmenucontrol::spacing;
    // This button is still added to the toolbar, but the toolbar action that holds it is hidden.
    tmenurow invisible = tb("SpeedButton6", "", "", HANDLER(SpeedButton6Click));
    invisible.visible = false;
    return {
        tb("SpeedButton4", "New -- reset variables, start fresh", "New", HANDLER(Reset1Click)),
        tb("LoadTabrixBtn", "", "Load", HANDLER(LoadTabrixBtnClick)),
        tb("OpenFileBtn", "Open TABRIX network dataset", "Open", HANDLER(OpenFileBtnClick)),
        tb("OpenAttrBtn", "Open TABRIX attribute dataset", "A", HANDLER(OpenAttrBtnClick)),
        tb("ResizeButton", "Resize to fill area", "Fit", HANDLER(ResizeButtonClick)),
        tb("MoveButton", "Open toolbox for moving, rotating, etc.", "Move", HANDLER(Move1Click)),
        tb("ZoomInBtn", "Zoom in", "Z", HANDLER(ZoomInBtnClick)),
        tb("SpeedButton2", "Zoom out", "z", HANDLER(SpeedButton2Click)),
        tb("SpeedButton3", "Gower metric scaling layout", "G", HANDLER(Gower1Click)),
        tb("MdsNrPlusEel", "Layout w/ node repulsion and equal edge length bias", "Spring",
           HANDLER(MdsNrPlusEelClick)),
        spacing,
        tb("IsolatesButton", "Delete isolates", "Iso", HANDLER(IsolatesButtonClick)),
        tb("PendantsButton", "Delete pendants (nodes with degree 1)", "Pen",
           HANDLER(PendantsButtonClick)),
        toggle("SelfLoopsButton", "", "Self", false, HANDLER(SelfLoopsButtonClick)),
        tb("SpeedButton5", "Deactivate all node except the main component", "MC",
           HANDLER(SpeedButton5Click)),
        tb("EgonetButton", "Show ego network for any given node", "Ego",
           HANDLER(EgoNetworksnew1Click)),
        tb("SpeedButton8", "Remove/restore nodes", "~Node", HANDLER(SpeedButton8Click)),
        tb("RestoreAllButton", "Remove/restore ties", "~Tie", HANDLER(RestoreAllButtonClick)),
        tb("ColorSelectorButton", "Choose node colors according to attribute values", "Col",
           HANDLER(ColorClasses1Click)),
        tb("ShapeSelectorButton", "Choose node shapes according to attribute values", "Shp",
           HANDLER(Attributes2Click)),
        tb("TextSelectorButton", "Choose variable to use for source of node label text", "Txt",
           HANDLER(Text1Click)),
        tb("IncreaseNodeLabelSize", "Increase node label size", "T+",
           HANDLER(IncreaseNodeLabelSizeClick)),
        tb("DecreaseNodeLabelSize", "Decrease node label size", "T-",
           HANDLER(DecreaseNodeLabelSizeClick)),
        tb("IncreaseSymbolSize", "Increase node symbol size", "N+",
           HANDLER(IncreaseSymbolSizeClick)),
        tb("DecreaseSymbolSize", "Decrease node symbol size", "N-",
           HANDLER(DecreaseSymbolSizeClick)),
        tb("nodesymbolsizebutton", "Set size of node symbol for all active nodes",
           "S=", HANDLER(Size1Click)),
        toggle("LabelsButton", "Toggle labels on/off", "L", true, HANDLER(LabelsButtonClick)),
        toggle("ArrowHeadsButton", "Toggle arrow heads on/off", "Arr", true,
               HANDLER(ArrowHeadsButtonClick)),
        toggle("EdgeWeightButton", "Turn link weighting on", "W", false,
               HANDLER(EdgeWeightButtonClick)),
        invisible,
        tb("SpeedButton7", "Turn node creation mode on", "+Node", HANDLER(SpeedButton7Click)),
        tb("SpeedButton1", "Remember the current set of active nodes", "Push",
           HANDLER(SpeedButton1Click), current),
        tb("SpeedButton9", "Go back to previous set of active nodes", "Pop",
           HANDLER(SpeedButton9Click), current),
    };
}

// The group order sets the order of creation: top menus appear in the bar in the order their first
// row is met (File, Edit, Layout, Analysis, Transform, Properties, Options, Help), and toolbar
// widgets follow toolbarrows' order.
std::vector<tmenurow> allrows() {
    std::vector<tmenurow> rows;
    for (auto part : {filerows, editlayoutrows, analysistransformrows, noderows, linerows,
                      optionshelprows, toolbarrows}) {
        // Each group function builds a fresh vector on each call, and its rows are copied into the
        // combined list.
        for (const tmenurow& row : part()) rows.push_back(row);
    }
    return rows;
}

}  // namespace

// The local static is built on the first call only; every later call returns the same vector, so
// callers may keep references to its rows.
const std::vector<tmenurow>& menurows() {
    static const std::vector<tmenurow> rows = allrows();
    return rows;
}

// Rows tagged both always pass; otherwise a row passes when its tag matches olderbuild. For
// example, older with olderbuild true gives true == true, and current with olderbuild false gives
// false == false, so both pass; current with olderbuild true fails.
bool inthisbuild(const tmenurow& row) {
    return row.builds == tmenubuild::both || (row.builds == tmenubuild::older) == olderbuild;
}

// Handler names and members that appear in no menu or toolbar row, built once like menurows.
const std::vector<tunboundhandler>& unboundhandlers() {
    static const std::vector<tunboundhandler> handlers = {
        {HANDLER(oldPrint1Click)},
        {HANDLER(LeftButtonClick)},
        {HANDLER(RightButtonClick)},
        {HANDLER(UpButtonClick)},
        {HANDLER(DownButtonClick)},
        {HANDLER(LeftButtonDblClick)},
        {HANDLER(RightButtonDblClick)},
        {HANDLER(UpButtonDblClick)},
        {HANDLER(DownButtonDblClick)},
        {HANDLER(mdslayoutbuttonClick)},
        {HANDLER(SpringEmbedder1Click)},
        {HANDLER(MDSNodeRepulsion1Click)},
        {HANDLER(CircleButtonClick)},
        {HANDLER(Pajek2Click)},
        {HANDLER(RestoreClick)},
        {HANDLER(BitBtn3Click)},
        {HANDLER(RecenterButtonClick)},
        {HANDLER(Rotate1Click)},
        {HANDLER(Style2Click)},
        {HANDLER(SaveBitmapButtonClick)},
        {HANDLER(SaveBmpButtonClick)},
        {HANDLER(Splitter4Moved)},
        {HANDLER(PrintButtonClick)},
        {HANDLER(BitBtn1Click)},
        {HANDLER(BitBtn4Click)},
        {HANDLER(BitBtn2Click)},
        {HANDLER(BitBtn6Click)},
        {HANDLER(MageButtonClick)},
        {HANDLER(nonmetricmdsbuttonClick)},
        {HANDLER(UpDown1Click)},
    };
    return handlers;
}

#undef HANDLER

namespace {

// Splits on " > ", so "&File > &Open > &Pajek text file > &Attributes" gives four parts. A path
// with no separator gives one part, and an empty path gives one empty part.
std::vector<std::string> splitpath(const std::string& path) {
    std::vector<std::string> parts;
    const std::string separator = " > ";
    std::size_t start = 0;
    // Each later search starts just after the previous separator; the text after the last
    // separator is added once the loop ends.
    for (std::size_t at = path.find(separator); at != std::string::npos;
         at = path.find(separator, start)) {
        parts.push_back(path.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(path.substr(start));
    return parts;
}

// The submenus by their path, made on first use in row order.
class tmenutree {
public:
    // Holds a reference to the menu bar, which must outlive the tree; the menus themselves are
    // owned by the bar or by their parent menu, and the map never deletes them.
    explicit tmenutree(QMenuBar& bar) : bar_(bar) {}

    // Walks the first depth parts, ending each one with '\n' in the key, so "&File\n&Open\n" names
    // Open under File, and a title reused under another parent gets its own menu. depth must be at
    // least 1, because parent is dereferenced on return.
    QMenu& menu(const std::vector<std::string>& parts, std::size_t depth) {
        std::string key;
        QMenu* parent = nullptr;
        for (std::size_t i = 0; i < depth; ++i) {
            key += parts[i] + '\n';
            auto found = menus_.find(key);
            if (found == menus_.end()) {
                const QString title = QString::fromStdString(parts[i]);
                // The first level goes onto the bar and deeper levels go into their parent; since
                // menus are made when first met, sibling order follows row order.
                QMenu* made = parent == nullptr ? bar_.addMenu(title) : parent->addMenu(title);
                found = menus_.emplace(key, made).first;
            }
            parent = found->second;
        }
        return *parent;
    }

    // A submenu whose items are all hidden is hidden itself.
    void hideemptymenus() {
        // The map visits keys in lexicographic order, so a parent's key, a prefix of its
        // children's keys, comes before them; one pass can therefore check a parent before its
        // child has been hidden.
        for (auto& [key, menu] : menus_) {
            bool anyvisible = false;
            // actions() includes the menu actions of child submenus, so a child hidden in an
            // earlier pass counts as not visible here.
            for (QAction* a : menu->actions()) anyvisible |= a->isVisible();
            // Sets visibility both ways, so a menu with any visible entry is shown again in each
            // pass.
            menu->menuAction()->setVisible(anyvisible);
        }
    }

private:
    QMenuBar& bar_;
    // Keyed by the '\n'-joined path prefix built in menu().
    std::map<std::string, QMenu*> menus_;
};

// The menus are built deepest first in hideemptymenus' map order; a parent whose only child
// submenu was hidden must see that, so hiding repeats until nothing changes.
void hideemptymenus(tmenutree& tree, std::size_t depth) {
    // Each pass can carry hiding up one more level, and a path of depth parts has depth - 1 menu
    // levels, so depth passes suffice. For example, "&Options > Default properties > Nodes >
    // &Color": pass 1 hides Nodes, and pass 2 hides Default properties, since it was checked
    // before its children in pass 1.
    for (std::size_t i = 0; i < depth; ++i) tree.hideemptymenus();
}

}  // namespace

// form.ToolBar1 must already exist, since the spin box and buttons are added to it; the new menu
// bar is owned by form and installed as its menu bar.
void buildmenus(TMainForm& form) {
    form.MainMenu = new QMenuBar(&form);
    form.MainMenu->setObjectName(QStringLiteral("MainMenu"));
    form.setMenuBar(form.MainMenu);
    tmenutree tree(*form.MainMenu);
    // Most parts in any built item path; it sets how many hiding passes run.
    std::size_t deepest = 0;
    for (const tmenurow& row : menurows()) {
        if (!inthisbuild(row)) continue;
        const QString hint = QString::fromLatin1(row.hint);
        const tmainhandler handler = row.handler;
        // Only the row named N10 (File > Exit) passes true to runcommand.
        const bool exit = std::string(row.component) == "N10";
        // The form is captured by reference, and the handler and flag are copied, so each
        // control's slot calls runcommand with its own row's values.
        auto run = [&form, handler, exit] { form.runcommand(handler, exit); };
        if (row.control == tmenucontrol::item) {
            const std::vector<std::string> parts = splitpath(row.path);
            deepest = std::max(deepest, parts.size());
            // A path of n parts needs the submenu at depth n - 1, and the last part becomes the
            // action text. For example, four parts walk File, Open and Pajek text file, and
            // "&Attributes" is added there.
            QMenu& menu = tree.menu(parts, parts.size() - 1);
            QAction* a = menu.addAction(QString::fromStdString(parts.back()));
            a->setObjectName(QString::fromLatin1(row.component));
            // An empty shortcut string gives an empty QKeySequence, so such actions have no
            // shortcut.
            a->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            // A focused edit keeps its own Ctrl+C.
            a->setShortcutContext(Qt::WindowShortcut);
            // The hint serves as both the tooltip and the status-bar text; it is empty for most
            // item rows.
            a->setToolTip(hint);
            a->setStatusTip(hint);
            a->setCheckable(row.checkable);
            a->setChecked(row.checked);
            a->setVisible(row.visible);
            // Stores the handler's name on the action next to its object name.
            a->setProperty(handlerproperty, QString::fromLatin1(row.handlername));
            QObject::connect(a, &QAction::triggered, &form, run);
            // Only actions that have a shortcut are also added to the form itself, so the key
            // sequence belongs to the window's own action list as well as to the menu.
            if (!a->shortcut().isEmpty()) form.addAction(a);
        } else if (row.control == tmenucontrol::spacing) {
            auto* box = new QSpinBox(form.ToolBar1);
            box->setObjectName(QString::fromLatin1(row.component));
            // The value is set before the signal is connected, so the starting value of 5 does not
            // run the handler; after that, every change, including each typed digit, calls
            // runcommand.
            box->setRange(0, 9999);
            box->setValue(5);
            box->setToolTip(hint);
            box->setFixedWidth(52);
            // The box takes focus only when clicked, not through the Tab key.
            box->setFocusPolicy(Qt::ClickFocus);
            box->setProperty(handlerproperty, QString::fromLatin1(row.handlername));
            QObject::connect(box, &QSpinBox::valueChanged, &form, run);
            form.ToolBar1->addWidget(box);
        } else {
            auto* b = new QToolButton(form.ToolBar1);
            b->setObjectName(QString::fromLatin1(row.component));
            b->setText(QString::fromLatin1(row.caption));
            b->setToolTip(hint);
            b->setStatusTip(hint);
            b->setCheckable(row.checkable);
            b->setChecked(row.checked);
            // Clicking a tool button leaves keyboard focus where it was.
            b->setFocusPolicy(Qt::NoFocus);
            b->setProperty(handlerproperty, QString::fromLatin1(row.handlername));
            QObject::connect(b, &QToolButton::clicked, &form, run);
            // Visibility is set on the action that addWidget returns, because a toolbar shows or
            // hides its widgets through their actions.
            form.ToolBar1->addWidget(b)->setVisible(row.visible);
        }
    }
    // Runs after every row exists, so each submenu's visible entries are final when it is checked.
    hideemptymenus(tree, deepest);
    // Called last, once every action, spin box and button has been created and named.
    form.findcontrols();
}

}  // namespace gravlin

/*
 * Starts and stops the program. runprogram picks an offscreen platform for a batch run without a
 * display, creates the QApplication, installs the Qt-backed platform services and calls
 * startprogram. startprogram builds the main form and its dialogs, most of them parented to it,
 * and keeps them in a tprogramforms. The main form holds raw pointers into that set; the
 * tprogramforms destructor clears them and frees the dialogs before the main form. After the event
 * loop ends, a headless batch run's exit code depends on whether the batch ran. The placement
 * helpers save and restore a window's position, size and minimised or maximised state.
 */
#include "ui/gv_startup.h"

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <iostream>

#include "datasets/udlformat.h"
#include "lib/ucommon.h"
#include "lib/ukeys.h"
#include "network/gv_registry.h"
#include "platform/emfcanvas.h"
#include "platform/qtclipboard.h"
#include "platform/programstart.h"
#include "platform/qtmessages.h"
#include "platform/settingsstore.h"
#include "ui/formevents.h"
#include "ui/gv_centralitydlg.h"
#include "ui/gv_componentsdlg.h"
#include "ui/gv_aboutbox.h"
#include "ui/gv_addlinkdlg.h"
#include "ui/gv_attriblayoutdlg.h"
#include "ui/gv_circledlg.h"
#include "ui/gv_defaultfolderdlg.h"
#include "ui/gv_edgelisteditor.h"
#include "ui/gv_egonetdlg.h"
#include "ui/gv_egonetviewer.h"
#include "ui/gv_catattribtorelation.h"
#include "ui/gv_collapsenodes.h"
#include "ui/gv_deletenodes.h"
#include "ui/gv_arrowsizebyattr.h"
#include "ui/gv_attribcolors.h"
#include "ui/gv_attriblabels.h"
#include "ui/gv_attribshapesdlg.h"
#include "ui/gv_attribsizedlg.h"
#include "ui/gv_labelpositiondlg.h"
#include "ui/gv_reversedlg.h"
#include "ui/gv_colorsbyattrib.h"
#include "ui/gv_drawingoptions.h"
#include "ui/gv_exportvecdlg.h"
#include "ui/gv_factionsdlg.h"
#include "ui/gv_findprogramdlg.h"
#include "ui/gv_keepdeletedlg.h"
#include "ui/gv_linecolors.h"
#include "ui/gv_linestyles.h"
#include "ui/gv_groupbyattributedlg.h"
#include "ui/gv_groupbycontattribute.h"
#include "ui/gv_mainform.h"
#include "ui/gv_mdsdlg.h"
#include "ui/gv_newmangirvan.h"
#include "ui/gv_nodeattribeditor.h"
#include "ui/gv_nodeattributeeditor.h"
#include "ui/gv_nodepropertiesdlg.h"
#include "ui/gv_openfiledlg.h"
#include "ui/gv_pivotalmetricsdlg.h"
#include "ui/gv_precentralitydlg.h"
#include "ui/gv_prospectsandleversdlg.h"
#include "ui/gv_quorlschartdlg.h"
#include "ui/gv_reciprocaltiesdlg.h"
#include "ui/gv_relationdlg.h"
#include "ui/gv_randomgraph.h"
#include "ui/gv_reversedirections.h"
#include "ui/gv_polishclustering.h"
#include "ui/gv_partitioncolorsdlg.h"
#include "ui/gv_ordinationdlg.h"
#include "ui/gv_rotatedlg.h"
#include "ui/gv_savecludlg.h"
#include "ui/gv_savecompletevnadlg.h"
#include "ui/gv_savetabrixnetworkdlg.h"
#include "ui/gv_setvaluedlgs.h"
#include "ui/gv_sizebyattrib.h"
#include "ui/gv_stopbuttondlg.h"
#include "ui/gv_symmetrizedlg.h"
#include "ui/gv_textdisplay.h"
#include "ui/tsimplesheet.h"

namespace gravlin {

// Every member starts empty; startprogram fills them.
tprogramforms::tprogramforms() = default;

// Frees roughly in the reverse of startprogram's order. Each unique_ptr dialog whose parent is the
// main form must go first, because its destructor removes it from the parent's children. If the
// main form went first, Qt would delete those children and the unique_ptrs would then delete them
// again.
tprogramforms::~tprogramforms() {
    // No command may reach a form while they go.
    if (mainform) mainform->forms = nullptr;
    // The dialogs before the main window, which the Stop panel lives in.
    headsizebyrelation.reset();
    // The colour and size forms exist only when olderbuild is false. Resetting an empty unique_ptr
    // does nothing, so the same order serves both builds.
    linesizebyrelation.reset();
    rimsizebyattrib.reset();
    labelsizebyattrib.reset();
    symbolsizebyattrib.reset();
    sizebyattrib.reset();
    linecolorsbyrelation.reset();
    nodeattribeditor.reset();
    linecolorsbytiestrength.reset();
    symbolcolorsbyattrib.reset();
    labelcolorsbyattrib.reset();
    rimcolorsbyattrib.reset();
    colorsbyattrib.reset();
    setlabelcolorsbyattrib.reset();
    arrowsizebyattr.reset();
    // The two delete callbacks capture raw pointers to the deletion dialogs, so they are emptied
    // before those dialogs go.
    if (mainform) mainform->opendeletenodes = nullptr, mainform->opendeleteties = nullptr;
    deleteties.reset();
    asklinesize.reset();
    deletenodes.reset();
    displayoptions.reset();
    polishclustering.reset();
    collapsenodesbyattribute.reset();
    groupbycontattribute.reset();
    catattribtorelation.reset();
    askrimcolor.reset();
    asklabelstyle.reset();
    asklabelsize.reset();
    asklabelcolor.reset();
    asknodeshape.reset();
    asknodesize.reset();
    asknodecolor.reset();
    linestylebytiestrength.reset();
    linestylegeneral.reset();
    findprogramdlg.reset();
    linestylebyrelation.reset();
    linkstyleeditor.reset();
    egonetviewer.reset();
    randomgraphfrm.reset();
    groupbyattributedlg.reset();
    prospectsandleversdlg.reset();
    reversedirectionsdlg.reset();
    edgeweightsdlg.reset();
    nodelabelsdlg.reset();
    arrowheadsdlg.reset();
    exportvecdlg.reset();
    precentralitydlg.reset();
    pivotalmetricsdlg.reset();
    componentsdlg.reset();
    centralitydlg.reset();
    // Each raw pointer the main form keeps is nulled just before its dialog is freed, so nothing
    // reachable from the main form points at a freed dialog.
    if (mainform) mainform->symmetrizedlg = nullptr;
    symmetrizedlg.reset();
    reciprocaltiesdlg.reset();
    if (mainform) mainform->nodepropertiesdlg = nullptr;
    nodepropertiesdlg.reset();
    propertiesdlg.reset();
    circledlg.reset();
    savetabrixnetworkdlg.reset();
    labelsizebyattribdlg.reset();
    openfiledlg.reset();
    savecompletevnadlg.reset();
    quorlschartdlg.reset();
    addlinkdlg.reset();
    attribcolorsdlg2.reset();
    nodeattributeeditor.reset();
    // Made only when olderbuild is true; otherwise this pointer is empty and the reset does
    // nothing.
    edgelisteditorform.reset();
    attriblayoutdlg.reset();
    ordinationdlg.reset();
    colorlinesbyrelationdlg.reset();
    attriblabelcolorsdlg.reset();
    newmangirvan.reset();
    savecludlg.reset();
    relationdlg.reset();
    attriblabelstextdlg.reset();
    simplesheet.reset();
    reversedlg.reset();
    relationtiecolordlg.reset();
    linewidthdlg.reset();
    rotatedlg.reset();
    keepdeletenodesdlg.reset();
    attriblinecolordlg.reset();
    mdsdlg.reset();
    if (mainform) mainform->textdisplayfrm = nullptr;
    textdisplayfrm.reset();
    if (mainform) mainform->egonetdlg = nullptr;
    egonetdlg.reset();
    defaultfolderdlg.reset();
    attribsizedlg.reset();
    attribshapesdlg.reset();
    partitioncolorsdlg.reset();
    labelpositiondlg.reset();
    aboutboxdlg.reset();
    // factionsdlg and stopbuttondlg were made with new and the main form as parent, so Qt deletes
    // them along with it here. The text display and the sheet have no parent and were already
    // freed above.
    mainform.reset();
}

// With messageboxes false, as in a headless batch run, the Qt message boxes are not installed.
// Settings, clipboard, program starting and the EMF maker are installed in every case.
void installplatformservices(bool messageboxes) {
    if (messageboxes) installqtmessages();
    installqtsettingsstore();
    installqtclipboard();
    installqtprogramstarter();
    installemfmaker();
    // The date text is taken fresh at each call, in the system locale's short format.
    setdldatetext([] {
        return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    });
}

// Only the first argument counts, and an empty list is never a batch run.
bool isbatchrun(const std::vector<std::string>& arguments) {
    return !arguments.empty() && matchkey(arguments[0], "batch", true);
}

// Starts at 1 to skip the program path. QCoreApplication::arguments needs the application object,
// so this must run after QApplication is built.
std::vector<std::string> commandlinearguments() {
    std::vector<std::string> result;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) result.push_back(arguments[i].toStdString());
    return result;
}

// Each form is made after the main form so that it can take the main form as parent. made appends
// the form's Qt class name to creationorder, one entry per form actually built, so the list
// reflects the build variant.
std::unique_ptr<tprogramforms> startprogram(const std::vector<std::string>& arguments) {
    QCoreApplication::setApplicationName(QString::fromUtf8(applicationtitle));
    watchprogramwindows();
    auto forms = std::make_unique<tprogramforms>();
    forms->mainform = std::make_unique<TMainForm>();
    TMainForm* main = forms->mainform.get();
    main->forms = forms.get();
    main->arguments = arguments;
    // Needs both a batch first argument and onheadlessplatform; runprogram makes the same test
    // when choosing whether to install message boxes.
    main->headless = isbatchrun(arguments) && onheadlessplatform();
    // Stores only class names, so creationorder stays readable after the forms are freed.
    auto made = [&forms](QWidget* form) {
        forms->creationorder.push_back(form->metaObject()->className());
    };
    made(main);
    forms->aboutboxdlg = std::make_unique<TAboutBoxDlg>(main);
    made(forms->aboutboxdlg.get());
    forms->labelpositiondlg = std::make_unique<Tlabelpositiondlg>(main);
    made(forms->labelpositiondlg.get());
    forms->partitioncolorsdlg = std::make_unique<Tpartitioncolorsdlg>(main);
    made(forms->partitioncolorsdlg.get());
    forms->attribshapesdlg = std::make_unique<TAttribShapesDlg>(main);
    made(forms->attribshapesdlg.get());
    forms->attribsizedlg = std::make_unique<Tattribsizedlg>(main);
    made(forms->attribsizedlg.get());
    forms->defaultfolderdlg = std::make_unique<TDefaultFolderDlg>(main);
    made(forms->defaultfolderdlg.get());
    forms->egonetdlg = std::make_unique<TEgonetDlg>(main);
    // The main form keeps its own pointer to this dialog, which the destructor clears before
    // freeing the dialog.
    main->egonetdlg = forms->egonetdlg.get();
    made(forms->egonetdlg.get());
    // Has no parent, so it is a top-level window of its own and is freed only through its
    // unique_ptr.
    forms->textdisplayfrm = std::make_unique<TTextDisplayFrm>();
    main->textdisplayfrm = forms->textdisplayfrm.get();
    made(forms->textdisplayfrm.get());
    forms->mdsdlg = std::make_unique<TMdsDlg>(main);
    made(forms->mdsdlg.get());
    forms->attriblinecolordlg = std::make_unique<TAttribLineColorDlg>(main);
    made(forms->attriblinecolordlg.get());
    forms->keepdeletenodesdlg = std::make_unique<TKeepDeleteNodesDlg>(main);
    made(forms->keepdeletenodesdlg.get());
    forms->rotatedlg = std::make_unique<TRotateDlg>(main);
    made(forms->rotatedlg.get());
    forms->linewidthdlg = std::make_unique<Tlinewidthdlg>(main);
    made(forms->linewidthdlg.get());
    forms->relationtiecolordlg = std::make_unique<Trelationtiecolordlg>(main);
    made(forms->relationtiecolordlg.get());
    forms->reversedlg = std::make_unique<Treversedlg>(main);
    made(forms->reversedlg.get());
    forms->simplesheet = std::make_unique<TSimpleSheet>();
    made(forms->simplesheet.get());
    forms->attriblabelstextdlg = std::make_unique<Tattriblabelstextdlg>(main);
    made(forms->attriblabelstextdlg.get());
    forms->relationdlg = std::make_unique<TRelationDlg>(main);
    made(forms->relationdlg.get());
    forms->savecludlg = std::make_unique<TSaveCluDlg>(main);
    made(forms->savecludlg.get());
    // Made with new and held by a raw pointer; the main form, as its parent, frees it.
    forms->factionsdlg = new TFactionsDlg(main);
    made(forms->factionsdlg);
    forms->newmangirvan = std::make_unique<TNewmanGirvan>(main);
    made(forms->newmangirvan.get());
    forms->attriblabelcolorsdlg = std::make_unique<TattriblabelcolorsDlg>(main);
    made(forms->attriblabelcolorsdlg.get());
    forms->colorlinesbyrelationdlg = std::make_unique<Tcolorlinesbyrelationdlg>(main);
    made(forms->colorlinesbyrelationdlg.get());
    forms->ordinationdlg = std::make_unique<TOrdinationDlg>(main);
    made(forms->ordinationdlg.get());
    forms->attriblayoutdlg = std::make_unique<TAttribLayoutDlg>(main);
    made(forms->attriblayoutdlg.get());
    // The edge-list editor is built only in the older build; the colour and size family further
    // down is built only in the newer one.
    if (olderbuild) {
        forms->edgelisteditorform = std::make_unique<TEdgeListEditorForm>(main);
        made(forms->edgelisteditorform.get());
    }
    forms->nodeattributeeditor = std::make_unique<TNodeAttributeEditor>(main);
    made(forms->nodeattributeeditor.get());
    forms->attribcolorsdlg2 = std::make_unique<Tattribcolorsdlg2>(main);
    made(forms->attribcolorsdlg2.get());
    forms->addlinkdlg = std::make_unique<TAddLinkDlg>(main);
    made(forms->addlinkdlg.get());
    forms->quorlschartdlg = std::make_unique<TQuorlsChartDlg>(main);
    made(forms->quorlschartdlg.get());
    forms->savecompletevnadlg = std::make_unique<TSaveCompleteVNAdlg>(main);
    made(forms->savecompletevnadlg.get());
    forms->openfiledlg = std::make_unique<TOpenFileDlg>(main);
    made(forms->openfiledlg.get());
    forms->labelsizebyattribdlg = std::make_unique<Tlabelsizebyattribdlg>(main);
    made(forms->labelsizebyattribdlg.get());
    forms->savetabrixnetworkdlg = std::make_unique<Tsavetabrixnetworkdlg>(main);
    made(forms->savetabrixnetworkdlg.get());
    forms->circledlg = std::make_unique<TCircleDlg>(main);
    made(forms->circledlg.get());
    forms->propertiesdlg = std::make_unique<TPropertiesDlg>(main);
    made(forms->propertiesdlg.get());
    forms->nodepropertiesdlg = std::make_unique<TNodePropertiesDlg>(main);
    made(forms->nodepropertiesdlg.get());
    // Set after made here, unlike the ego-net dialog. Either order works, because made only reads
    // the class name.
    main->nodepropertiesdlg = forms->nodepropertiesdlg.get();
    forms->reciprocaltiesdlg = std::make_unique<TReciprocalTiesDlg>(main);
    made(forms->reciprocaltiesdlg.get());
    forms->symmetrizedlg = std::make_unique<TSymmetrizeDlg>(main);
    main->symmetrizedlg = forms->symmetrizedlg.get();
    made(forms->symmetrizedlg.get());
    forms->centralitydlg = std::make_unique<TCentralityDlg>(main);
    made(forms->centralitydlg.get());
    // The Stop panel receives the main form's toolbar height and, like factionsdlg, is owned
    // through its parent.
    forms->stopbuttondlg = new TStopButtonDlg(main, TMainForm::toolbarheight);
    made(forms->stopbuttondlg);
    main->stopbuttondlg = forms->stopbuttondlg;
    forms->componentsdlg = std::make_unique<TComponentsDlg>(main);
    made(forms->componentsdlg.get());
    forms->pivotalmetricsdlg = std::make_unique<TPivotalMetricsDlg>(main);
    made(forms->pivotalmetricsdlg.get());
    forms->precentralitydlg = std::make_unique<TPREcentralityDlg>(main);
    made(forms->precentralitydlg.get());
    forms->exportvecdlg = std::make_unique<TExportVecDlg>(main);
    made(forms->exportvecdlg.get());
    forms->arrowheadsdlg = std::make_unique<TArrowHeadsDlg>(main);
    made(forms->arrowheadsdlg.get());
    forms->nodelabelsdlg = std::make_unique<TNodeLabelsDlg>(main);
    made(forms->nodelabelsdlg.get());
    forms->edgeweightsdlg = std::make_unique<TEdgeWeightsDlg>(main);
    made(forms->edgeweightsdlg.get());
    forms->reversedirectionsdlg = std::make_unique<TReverseDirectionsDlg>(main);
    made(forms->reversedirectionsdlg.get());
    forms->prospectsandleversdlg = std::make_unique<TProspectsAndLeversDlg>(main);
    made(forms->prospectsandleversdlg.get());
    forms->groupbyattributedlg = std::make_unique<TGroupByAttributeDlg>(main);
    made(forms->groupbyattributedlg.get());
    forms->randomgraphfrm = std::make_unique<Trandomgraphfrm>(main);
    made(forms->randomgraphfrm.get());
    forms->egonetviewer = std::make_unique<TEgoNetViewer>(main);
    made(forms->egonetviewer.get());
    forms->linkstyleeditor = std::make_unique<TLinkStyleEditor>(main);
    made(forms->linkstyleeditor.get());
    forms->linestylebyrelation = std::make_unique<TLineStyleByRelation>(main);
    made(forms->linestylebyrelation.get());
    forms->findprogramdlg = std::make_unique<TFindProgramDlg>(main);
    made(forms->findprogramdlg.get());
    forms->linestylegeneral = std::make_unique<TLineStyleGeneral>(main);
    made(forms->linestylegeneral.get());
    forms->linestylebytiestrength = std::make_unique<TLineStyleByTieStrength>(main);
    made(forms->linestylebytiestrength.get());
    forms->asknodecolor = std::make_unique<TAskNodeColor>(main);
    made(forms->asknodecolor.get());
    forms->asknodesize = std::make_unique<TAskNodeSize>(main);
    made(forms->asknodesize.get());
    forms->asknodeshape = std::make_unique<TAskNodeShape>(main);
    made(forms->asknodeshape.get());
    forms->asklabelcolor = std::make_unique<TAskLabelColor>(main);
    made(forms->asklabelcolor.get());
    forms->asklabelsize = std::make_unique<TAskLabelSize>(main);
    made(forms->asklabelsize.get());
    forms->asklabelstyle = std::make_unique<TAskLabelStyle>(main);
    made(forms->asklabelstyle.get());
    forms->askrimcolor = std::make_unique<TAskRimColor>(main);
    made(forms->askrimcolor.get());
    forms->catattribtorelation = std::make_unique<TCatAttribToRelation>(main);
    made(forms->catattribtorelation.get());
    forms->groupbycontattribute = std::make_unique<Tgroupbycontattribute>(main);
    made(forms->groupbycontattribute.get());
    forms->collapsenodesbyattribute = std::make_unique<TCollapseNodesByAttribute>(main);
    made(forms->collapsenodesbyattribute.get());
    forms->polishclustering = std::make_unique<TPolishClustering>(main);
    made(forms->polishclustering.get());
    forms->displayoptions = std::make_unique<TDisplayOptions>(main);
    made(forms->displayoptions.get());
    forms->deletenodes = std::make_unique<TDeleteNodes>(main);
    made(forms->deletenodes.get());
    forms->asklinesize = std::make_unique<TAskLineSize>(main);
    made(forms->asklinesize.get());
    forms->deleteties = std::make_unique<Tdeleteties>(main);
    made(forms->deleteties.get());
    // The callbacks capture raw dialog pointers rather than forms, so they must be cleared before
    // the dialogs go, as the destructor does. The ties callback always passes -1 for both values.
    main->opendeletenodes = [d = forms->deletenodes.get()](int32_t which, int32_t method) {
        d->open(which, method);
    };
    main->opendeleteties = [d = forms->deleteties.get()] { d->open(-1, -1); };
    forms->arrowsizebyattr = std::make_unique<TArrowSizeByAttr>(main);
    made(forms->arrowsizebyattr.get());
    if (!olderbuild) {
        forms->setlabelcolorsbyattrib = std::make_unique<Tsetlabelcolorsbyattrib>(main);
        made(forms->setlabelcolorsbyattrib.get());
        forms->colorsbyattrib = std::make_unique<Tcolorsbyattrib>(main);
        made(forms->colorsbyattrib.get());
        forms->rimcolorsbyattrib = std::make_unique<Trimcolorsbyattrib>(main);
        made(forms->rimcolorsbyattrib.get());
        forms->labelcolorsbyattrib = std::make_unique<Tlabelcolorsbyattrib>(main);
        made(forms->labelcolorsbyattrib.get());
        forms->symbolcolorsbyattrib = std::make_unique<TSymbolColorsByAttrib>(main);
        made(forms->symbolcolorsbyattrib.get());
        forms->linecolorsbytiestrength = std::make_unique<TLineColorsByTieStrength>(main);
        made(forms->linecolorsbytiestrength.get());
        forms->nodeattribeditor = std::make_unique<TNodeAttribEditor>(main);
        made(forms->nodeattribeditor.get());
        forms->linecolorsbyrelation = std::make_unique<TLineColorsByRelation>(main);
        made(forms->linecolorsbyrelation.get());
        forms->sizebyattrib = std::make_unique<TSizeByAttrib>(main);
        made(forms->sizebyattrib.get());
        forms->symbolsizebyattrib = std::make_unique<TSymbolSizeByAttrib>(main);
        made(forms->symbolsizebyattrib.get());
        forms->labelsizebyattrib = std::make_unique<TLabelSizeByAttrib>(main);
        made(forms->labelsizebyattrib.get());
        forms->rimsizebyattrib = std::make_unique<TRimSizeByAttrib>(main);
        made(forms->rimsizebyattrib.get());
        forms->linesizebyrelation = std::make_unique<TLineSizeByRelation>(main);
        made(forms->linesizebyrelation.get());
        forms->headsizebyrelation = std::make_unique<THeadSizeByRelation>(main);
        made(forms->headsizebyrelation.get());
    }
    // Shown only after every dialog exists, so the first activation, which does the start-up work,
    // finds them all.
    forms->mainform->show();
    // The first activation does the start-up work; ask for it also where no window manager
    // would activate the window.
    forms->mainform->activateWindow();
    // Ownership passes to the caller, and the forms live until the caller drops the pointer.
    return forms;
}

namespace {

// Qt's own handler, which qInstallMessageHandler hands back when no other was installed.
QtMessageHandler qtnotes = nullptr;

// What Qt tells of a session without a display that a batch run does not need: no runtime
// folder, and windows whose size hints only a window system honours. A batch run's standard
// error is for the script's own messages; every other note of Qt's still passes.
void droppingheadlessnotes(QtMsgType type, const QMessageLogContext& context,
                           const QString& text) {
    // Only these two warnings are dropped: the runtime-folder one is matched by its prefix and the
    // size-hints one by its exact text. Everything else goes to the earlier handler.
    if (type == QtWarningMsg &&
        (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
         text == QLatin1String("This plugin does not support propagateSizeHints()")))
        return;
    // qtnotes is non-null here, because this handler is only installed by the line that stores the
    // handler it replaces.
    qtnotes(type, context, text);
}

}  // namespace

int runprogram(int argc, char** argv) {
    try {
        // A display counts as missing only when all three variables are empty, so a platform the
        // user has set is kept.
        const bool nodisplay = qEnvironmentVariableIsEmpty("DISPLAY") &&
                               qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                               qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
        // Checked on the raw argv before QApplication exists, because the platform plugin is
        // chosen when QApplication is built; setting QT_QPA_PLATFORM later would have no effect.
        if (argc > 1 && isbatchrun({argv[1]}) && nodisplay) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qtnotes = qInstallMessageHandler(droppingheadlessnotes);
        }
        QApplication app(argc, argv);
        // The Fusion style is set once for the whole application, before any form is built.
        QApplication::setStyle(QStringLiteral("Fusion"));
        const std::vector<std::string> arguments = commandlinearguments();
        // The same test as in startprogram, so message boxes are left out exactly when the main
        // form is told it is headless.
        const bool headless = isbatchrun(arguments) && onheadlessplatform();
        installplatformservices(!headless);
        // Declared after app, so at scope exit, including during unwinding, the forms are freed
        // while the application object still exists.
        std::unique_ptr<tprogramforms> forms = startprogram(arguments);
        const int code = QApplication::exec();
        // A headless run ignores exec's code: it returns 0 only when the main form records that
        // the batch ran, and 1 otherwise.
        if (headless) return forms->mainform->batchran ? 0 : 1;
        return code;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    } catch (...) {
        std::cerr << "Unexpected failure.\n";
    }
    return 1;
}

namespace {

tformplacement currentplacement(const QWidget& form) {
    tformplacement p;
    // pos() is the frame's top-left while size() is the client area without the frame, so the two
    // are measured differently.
    p.top = form.pos().y();
    p.left = form.pos().x();
    p.width = form.size().width();
    p.height = form.size().height();
    // Minimised is tested first, so a window that reports both states gets 1; 0 means a normal
    // window.
    p.state = form.isMinimized() ? 1 : form.isMaximized() ? 2 : 0;
    return p;
}

// Each rectangle runs from the screen's left and top to left plus width and top plus height. For
// example, a 1280x1024 screen at 1920,0 gives 1920,0,3200,1024.
std::vector<TRect> screenrects() {
    std::vector<TRect> result;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        result.push_back(TRect{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()});
    }
    return result;
}

}  // namespace

void saveformplacement(const QWidget& form) {
    writeformplacement(currentplacement(form));
}

void loadformplacement(QWidget& form) {
    const tformplacement current = currentplacement(form);
    // The window's current placement goes in with the screen rectangles, so readformplacement has
    // this window's values and the screens to check against.
    const tformplacement p = readformplacement(current, screenrects());
    // Moving and resizing apply the stored rectangle first; keepwithinscreen then pulls it back
    // onto a screen.
    form.move(p.left, p.top);
    form.resize(p.width, p.height);
    // A placement stored on a larger screen, or before the frame counted, still fits this one.
    keepwithinscreen(form);
    // Only the minimised and maximised bits are replaced; other bits, such as full screen or
    // active, are kept.
    Qt::WindowStates states = form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (p.state == 1) states |= Qt::WindowMinimized;
    if (p.state == 2) states |= Qt::WindowMaximized;
    // Skipped when the state already matches, so a window whose state needs no change is left
    // untouched.
    if (states != form.windowState()) form.setWindowState(states);
}

}  // namespace gravlin

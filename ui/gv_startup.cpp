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
#include "ui/gv_centralitydlg.h"
#include "ui/gv_componentsdlg.h"
#include "ui/gv_aboutbox.h"
#include "ui/gv_addlinkdlg.h"
#include "ui/gv_defaultfolderdlg.h"
#include "ui/gv_egonetdlg.h"
#include "ui/gv_catattribtorelation.h"
#include "ui/gv_collapsenodes.h"
#include "ui/gv_deletenodes.h"
#include "ui/gv_exportvecdlg.h"
#include "ui/gv_factionsdlg.h"
#include "ui/gv_findprogramdlg.h"
#include "ui/gv_keepdeletedlg.h"
#include "ui/gv_mainform.h"
#include "ui/gv_newmangirvan.h"
#include "ui/gv_nodepropertiesdlg.h"
#include "ui/gv_openfiledlg.h"
#include "ui/gv_pivotalmetricsdlg.h"
#include "ui/gv_precentralitydlg.h"
#include "ui/gv_prospectsandleversdlg.h"
#include "ui/gv_reciprocaltiesdlg.h"
#include "ui/gv_relationdlg.h"
#include "ui/gv_randomgraph.h"
#include "ui/gv_reversedirections.h"
#include "ui/gv_polishclustering.h"
#include "ui/gv_savecludlg.h"
#include "ui/gv_savecompletevnadlg.h"
#include "ui/gv_savetabrixnetworkdlg.h"
#include "ui/gv_stopbuttondlg.h"
#include "ui/gv_symmetrizedlg.h"
#include "ui/gv_textdisplay.h"
#include "ui/tsimplesheet.h"

namespace gravlin {

tprogramforms::tprogramforms() = default;

tprogramforms::~tprogramforms() {
    // The dialogs before the main window, which the Stop panel lives in.
    if (mainform) mainform->opendeletenodes = nullptr, mainform->opendeleteties = nullptr;
    deleteties.reset();
    deletenodes.reset();
    polishclustering.reset();
    collapsenodesbyattribute.reset();
    catattribtorelation.reset();
    findprogramdlg.reset();
    randomgraphfrm.reset();
    prospectsandleversdlg.reset();
    reversedirectionsdlg.reset();
    exportvecdlg.reset();
    precentralitydlg.reset();
    pivotalmetricsdlg.reset();
    componentsdlg.reset();
    centralitydlg.reset();
    if (mainform) mainform->symmetrizedlg = nullptr;
    symmetrizedlg.reset();
    reciprocaltiesdlg.reset();
    if (mainform) mainform->nodepropertiesdlg = nullptr;
    nodepropertiesdlg.reset();
    savetabrixnetworkdlg.reset();
    openfiledlg.reset();
    savecompletevnadlg.reset();
    addlinkdlg.reset();
    newmangirvan.reset();
    savecludlg.reset();
    relationdlg.reset();
    simplesheet.reset();
    keepdeletenodesdlg.reset();
    if (mainform) mainform->textdisplayfrm = nullptr;
    textdisplayfrm.reset();
    if (mainform) mainform->egonetdlg = nullptr;
    egonetdlg.reset();
    defaultfolderdlg.reset();
    aboutboxdlg.reset();
    mainform.reset();
}

void installplatformservices(bool messageboxes) {
    if (messageboxes) installqtmessages();
    installqtsettingsstore();
    installqtclipboard();
    installqtprogramstarter();
    installemfmaker();
    setdldatetext([] {
        return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    });
}

bool isbatchrun(const std::vector<std::string>& arguments) {
    return !arguments.empty() && matchkey(arguments[0], "batch", true);
}

bool onheadlessplatform() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

std::vector<std::string> commandlinearguments() {
    std::vector<std::string> result;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) result.push_back(arguments[i].toStdString());
    return result;
}

std::unique_ptr<tprogramforms> startprogram(const std::vector<std::string>& arguments) {
    QCoreApplication::setApplicationName(QString::fromUtf8(applicationtitle));
    auto forms = std::make_unique<tprogramforms>();
    forms->mainform = std::make_unique<TMainForm>();
    TMainForm* main = forms->mainform.get();
    main->arguments = arguments;
    main->headless = isbatchrun(arguments) && onheadlessplatform();
    auto made = [&forms](QWidget* form) {
        forms->creationorder.push_back(form->metaObject()->className());
    };
    made(main);
    forms->aboutboxdlg = std::make_unique<TAboutBoxDlg>(main);
    made(forms->aboutboxdlg.get());
    forms->defaultfolderdlg = std::make_unique<TDefaultFolderDlg>(main);
    made(forms->defaultfolderdlg.get());
    forms->egonetdlg = std::make_unique<TEgonetDlg>(main);
    main->egonetdlg = forms->egonetdlg.get();
    made(forms->egonetdlg.get());
    forms->textdisplayfrm = std::make_unique<TTextDisplayFrm>();
    main->textdisplayfrm = forms->textdisplayfrm.get();
    made(forms->textdisplayfrm.get());
    forms->keepdeletenodesdlg = std::make_unique<TKeepDeleteNodesDlg>(main);
    made(forms->keepdeletenodesdlg.get());
    forms->simplesheet = std::make_unique<TSimpleSheet>();
    made(forms->simplesheet.get());
    forms->relationdlg = std::make_unique<TRelationDlg>(main);
    made(forms->relationdlg.get());
    forms->savecludlg = std::make_unique<TSaveCluDlg>(main);
    made(forms->savecludlg.get());
    forms->factionsdlg = new TFactionsDlg(main);
    made(forms->factionsdlg);
    forms->newmangirvan = std::make_unique<TNewmanGirvan>(main);
    made(forms->newmangirvan.get());
    forms->addlinkdlg = std::make_unique<TAddLinkDlg>(main);
    made(forms->addlinkdlg.get());
    forms->savecompletevnadlg = std::make_unique<TSaveCompleteVNAdlg>(main);
    made(forms->savecompletevnadlg.get());
    forms->openfiledlg = std::make_unique<TOpenFileDlg>(main);
    made(forms->openfiledlg.get());
    forms->savetabrixnetworkdlg = std::make_unique<Tsavetabrixnetworkdlg>(main);
    made(forms->savetabrixnetworkdlg.get());
    forms->nodepropertiesdlg = std::make_unique<TNodePropertiesDlg>(main);
    made(forms->nodepropertiesdlg.get());
    main->nodepropertiesdlg = forms->nodepropertiesdlg.get();
    forms->reciprocaltiesdlg = std::make_unique<TReciprocalTiesDlg>(main);
    made(forms->reciprocaltiesdlg.get());
    forms->symmetrizedlg = std::make_unique<TSymmetrizeDlg>(main);
    main->symmetrizedlg = forms->symmetrizedlg.get();
    made(forms->symmetrizedlg.get());
    forms->centralitydlg = std::make_unique<TCentralityDlg>(main);
    made(forms->centralitydlg.get());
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
    forms->reversedirectionsdlg = std::make_unique<TReverseDirectionsDlg>(main);
    made(forms->reversedirectionsdlg.get());
    forms->prospectsandleversdlg = std::make_unique<TProspectsAndLeversDlg>(main);
    made(forms->prospectsandleversdlg.get());
    forms->randomgraphfrm = std::make_unique<Trandomgraphfrm>(main);
    made(forms->randomgraphfrm.get());
    forms->findprogramdlg = std::make_unique<TFindProgramDlg>(main);
    made(forms->findprogramdlg.get());
    forms->catattribtorelation = std::make_unique<TCatAttribToRelation>(main);
    made(forms->catattribtorelation.get());
    forms->collapsenodesbyattribute = std::make_unique<TCollapseNodesByAttribute>(main);
    made(forms->collapsenodesbyattribute.get());
    forms->polishclustering = std::make_unique<TPolishClustering>(main);
    made(forms->polishclustering.get());
    forms->deletenodes = std::make_unique<TDeleteNodes>(main);
    made(forms->deletenodes.get());
    forms->deleteties = std::make_unique<Tdeleteties>(main);
    made(forms->deleteties.get());
    main->opendeletenodes = [d = forms->deletenodes.get()](int32_t which, int32_t method) {
        d->open(which, method);
    };
    main->opendeleteties = [d = forms->deleteties.get()] { d->open(-1, -1); };
    forms->mainform->show();
    // The first activation does the start-up work; ask for it also where no window manager
    // would activate the window.
    forms->mainform->activateWindow();
    return forms;
}

int runprogram(int argc, char** argv) {
    try {
        const bool nodisplay = qEnvironmentVariableIsEmpty("DISPLAY") &&
                               qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                               qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
        if (argc > 1 && isbatchrun({argv[1]}) && nodisplay)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));
        const std::vector<std::string> arguments = commandlinearguments();
        const bool headless = isbatchrun(arguments) && onheadlessplatform();
        installplatformservices(!headless);
        std::unique_ptr<tprogramforms> forms = startprogram(arguments);
        const int code = QApplication::exec();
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
    p.top = form.pos().y();
    p.left = form.pos().x();
    p.width = form.size().width();
    p.height = form.size().height();
    p.state = form.isMinimized() ? 1 : form.isMaximized() ? 2 : 0;
    return p;
}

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
    const tformplacement p = readformplacement(current, screenrects());
    form.move(p.left, p.top);
    form.resize(p.width, p.height);
    Qt::WindowStates states = form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (p.state == 1) states |= Qt::WindowMinimized;
    if (p.state == 2) states |= Qt::WindowMaximized;
    if (states != form.windowState()) form.setWindowState(states);
}

}  // namespace gravlin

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
#include "network/gv_registry.h"
#include "platform/emfcanvas.h"
#include "platform/qtclipboard.h"
#include "platform/programstart.h"
#include "platform/qtmessages.h"
#include "platform/settingsstore.h"
#include "ui/gv_attriblayoutdlg.h"
#include "ui/gv_circledlg.h"
#include "ui/gv_defaultfolderdlg.h"
#include "ui/gv_exportvecdlg.h"
#include "ui/gv_findprogramdlg.h"
#include "ui/gv_groupbyattributedlg.h"
#include "ui/gv_groupbycontattribute.h"
#include "ui/gv_mainform.h"
#include "ui/gv_mdsdlg.h"
#include "ui/gv_newmangirvan.h"
#include "ui/gv_openfiledlg.h"
#include "ui/gv_ordinationdlg.h"
#include "ui/gv_rotatedlg.h"
#include "ui/gv_savecludlg.h"
#include "ui/gv_savecompletevnadlg.h"
#include "ui/gv_savetabrixnetworkdlg.h"
#include "ui/gv_stopbuttondlg.h"
#include "ui/gv_textdisplay.h"
#include "ui/tsimplesheet.h"

namespace gravlin {

tprogramforms::tprogramforms() = default;

tprogramforms::~tprogramforms() {
    // The dialogs before the main window, which the Stop panel lives in.
    groupbycontattribute.reset();
    findprogramdlg.reset();
    groupbyattributedlg.reset();
    exportvecdlg.reset();
    circledlg.reset();
    savetabrixnetworkdlg.reset();
    openfiledlg.reset();
    savecompletevnadlg.reset();
    attriblayoutdlg.reset();
    ordinationdlg.reset();
    newmangirvan.reset();
    savecludlg.reset();
    simplesheet.reset();
    rotatedlg.reset();
    mdsdlg.reset();
    if (mainform) mainform->textdisplayfrm = nullptr;
    textdisplayfrm.reset();
    defaultfolderdlg.reset();
    mainform.reset();
}

void installplatformservices() {
    installqtmessages();
    installqtsettingsstore();
    installqtclipboard();
    installqtprogramstarter();
    installemfmaker();
    setdldatetext([] {
        return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    });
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
    auto made = [&forms](QWidget* form) {
        forms->creationorder.push_back(form->metaObject()->className());
    };
    made(main);
    forms->defaultfolderdlg = std::make_unique<TDefaultFolderDlg>(main);
    made(forms->defaultfolderdlg.get());
    forms->textdisplayfrm = std::make_unique<TTextDisplayFrm>();
    main->textdisplayfrm = forms->textdisplayfrm.get();
    made(forms->textdisplayfrm.get());
    forms->mdsdlg = std::make_unique<TMdsDlg>(main);
    made(forms->mdsdlg.get());
    forms->rotatedlg = std::make_unique<TRotateDlg>(main);
    made(forms->rotatedlg.get());
    forms->simplesheet = std::make_unique<TSimpleSheet>();
    made(forms->simplesheet.get());
    forms->savecludlg = std::make_unique<TSaveCluDlg>(main);
    made(forms->savecludlg.get());
    forms->newmangirvan = std::make_unique<TNewmanGirvan>(main);
    made(forms->newmangirvan.get());
    forms->ordinationdlg = std::make_unique<TOrdinationDlg>(main);
    made(forms->ordinationdlg.get());
    forms->attriblayoutdlg = std::make_unique<TAttribLayoutDlg>(main);
    made(forms->attriblayoutdlg.get());
    forms->savecompletevnadlg = std::make_unique<TSaveCompleteVNAdlg>(main);
    made(forms->savecompletevnadlg.get());
    forms->openfiledlg = std::make_unique<TOpenFileDlg>(main);
    made(forms->openfiledlg.get());
    forms->savetabrixnetworkdlg = std::make_unique<Tsavetabrixnetworkdlg>(main);
    made(forms->savetabrixnetworkdlg.get());
    forms->circledlg = std::make_unique<TCircleDlg>(main);
    made(forms->circledlg.get());
    forms->stopbuttondlg = new TStopButtonDlg(main, TMainForm::toolbarheight);
    made(forms->stopbuttondlg);
    main->stopbuttondlg = forms->stopbuttondlg;
    forms->exportvecdlg = std::make_unique<TExportVecDlg>(main);
    made(forms->exportvecdlg.get());
    forms->groupbyattributedlg = std::make_unique<TGroupByAttributeDlg>(main);
    made(forms->groupbyattributedlg.get());
    forms->findprogramdlg = std::make_unique<TFindProgramDlg>(main);
    made(forms->findprogramdlg.get());
    forms->groupbycontattribute = std::make_unique<Tgroupbycontattribute>(main);
    made(forms->groupbycontattribute.get());
    forms->mainform->show();
    // The first activation does the start-up work; ask for it also where no window manager
    // would activate the window.
    forms->mainform->activateWindow();
    return forms;
}

int runprogram(int argc, char** argv) {
    try {
        QApplication app(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));
        installplatformservices();
        std::unique_ptr<tprogramforms> forms = startprogram(commandlinearguments());
        return QApplication::exec();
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

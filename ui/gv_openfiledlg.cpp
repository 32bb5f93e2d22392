/*
 * Shows and edits the state of a topenfile core, which holds the name, format, data kind, options
 * and the enabled or checked state of each kind button. Every handler first copies the option
 * widgets into the core with readoptions, then calls one core method, then writes the whole core
 * back into the widgets with showstate. This round trip keeps option edits from being lost when
 * the core recomputes. Browsing and loading both reach the file browser through browsedatafile,
 * and a global pointer names the live dialog.
 */
#include "ui/gv_openfiledlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "ui/filebrowser.h"
#include "ui/formevents.h"

namespace gravlin {

namespace {

// Description and pattern pairs separated by "|", handed to the browser unchanged as its filter.
constexpr const char* datafilter =
    "Standard files|*.##h;*.vna;*.txt;*.net;*.vec;*.clu;*.dl|All files (*.*)|*.*";

// Sets the object name and returns the same pointer, so a widget can be made, named and stored in
// one expression.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

TOpenFileDlg* OpenFileDlg = nullptr;

std::optional<std::string> browsedatafile(const std::string& folder, const std::string& filename) {
    tbrowserequest request;
    request.title = "Open";
    request.filter = datafilter;
    request.folder = folder;
    request.filename = filename;
    return browser().open(request);
}

TOpenFileDlg::TOpenFileDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OpenFileDlg"));
    // The destructor clears this global only while it still points here, so a newer dialog's
    // pointer survives an older one's destruction.
    OpenFileDlg = this;
    setWindowTitle(QStringLiteral("Open Data File"));
    new tactivationwatch(this, [this] { FormActivate(); });
    resize(690, 231);
    auto* column = new QVBoxLayout(this);

    auto* namerow = new QHBoxLayout;
    namerow->addWidget(new QLabel(QStringLiteral("File name:"), this));
    pFilename = named(new QLineEdit(this), "pFilename");
    namerow->addWidget(pFilename, 1);
    BrowseButton = named(new QPushButton(QStringLiteral("..."), this), "BrowseButton");
    BrowseButton->setFixedWidth(28);
    namerow->addWidget(BrowseButton);
    column->addLayout(namerow);

    auto* boxes = new QHBoxLayout;
    pFileFormat = named(new QGroupBox(QStringLiteral("File format:"), this), "pFileFormat");
    auto* formats = new QVBoxLayout(pFileFormat);
    formats->setSpacing(0);
    auto* formatgroup = new QButtonGroup(this);
    // Each button's id in the group equals its index in formatbuttons, so idClicked hands
    // pFileFormatClick the index it was given.
    for (std::size_t i = 0; i < fileformatitems.size(); ++i) {
        formatbuttons[i] = new QRadioButton(QString::fromLatin1(fileformatitems[i]), pFileFormat);
        formatgroup->addButton(formatbuttons[i], int(i));
        formats->addWidget(formatbuttons[i]);
    }
    boxes->addWidget(pFileFormat);

    kindbox = new QGroupBox(QStringLiteral("Type of Data:"), this);
    auto* kinds = new QVBoxLayout(kindbox);
    kinds->setSpacing(0);
    p1net = named(new QRadioButton(QStringLiteral("1-Mode Network(s)"), kindbox), "p1net");
    pAttr = named(new QRadioButton(QStringLiteral("Node Attribute(s)"), kindbox), "pAttr");
    pnetplus =
        named(new QRadioButton(QStringLiteral("Network with Attributes"), kindbox), "pnetplus");
    p2net = named(new QRadioButton(QStringLiteral("2-Mode Network"), kindbox), "p2net");
    pCoord = named(new QRadioButton(QStringLiteral("Node Coordinates"), kindbox), "pCoord");
    for (QRadioButton* b : {p1net, pAttr, pnetplus, p2net, pCoord}) kinds->addWidget(b);
    // Hidden, but showstate still enables and checks it from the core like the other kinds.
    pCoord->hide();
    kinds->addStretch(1);
    boxes->addWidget(kindbox);

    auto* right = new QVBoxLayout;
    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionrows = new QVBoxLayout(options);
    optionrows->setSpacing(0);
    pIgnoreReflexiveTies = named(new QCheckBox(QStringLiteral("Ignore reflexive ties"), options),
                                 "pIgnoreReflexiveTies");
    pIgnoreMissing =
        named(new QCheckBox(QStringLiteral("Ignore missing values"), options), "pIgnoreMissing");
    pIgnoreZeros = named(new QCheckBox(QStringLiteral("Ignore zeros"), options), "pIgnoreZeros");
    for (QCheckBox* b : {pIgnoreReflexiveTies, pIgnoreMissing, pIgnoreZeros})
        optionrows->addWidget(b);
    // The older build has no zeros option.
    pIgnoreZeros->setVisible(!olderbuild);
    right->addWidget(options);

    valuesbox = new QGroupBox(
        QString::fromLatin1(olderbuild ? "Ties have values  ..." : "Ties have values ..."), this);
    auto* values = new QHBoxLayout(valuesbox);
    values->addWidget(new QLabel(QStringLiteral(">"), valuesbox));
    pMinValue = named(new QLineEdit(valuesbox), "pMinValue");
    values->addWidget(pMinValue);
    values->addWidget(new QLabel(QStringLiteral("but <"), valuesbox));
    pMaxValue = named(new QLineEdit(valuesbox), "pMaxValue");
    values->addWidget(pMaxValue);
    right->addWidget(valuesbox);
    right->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    okbutton = named(new QPushButton(QStringLiteral("OK"), this), "okbutton");
    okbutton->setDefault(true);
    BitBtn2 = named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    buttons->addWidget(okbutton);
    buttons->addWidget(BitBtn2);
    right->addLayout(buttons);
    boxes->addLayout(right, 1);
    column->addLayout(boxes);

    // textEdited fires only on user typing, not on setText, so showstate writing the name back
    // does not re-enter pFilenameChange.
    connect(pFilename, &QLineEdit::textEdited, this, &TOpenFileDlg::pFilenameChange);
    connect(formatgroup, &QButtonGroup::idClicked, this, &TOpenFileDlg::pFileFormatClick);
    connect(BrowseButton, &QPushButton::clicked, this, &TOpenFileDlg::BrowseButtonClick);
    connect(okbutton, &QPushButton::clicked, this, &TOpenFileDlg::okbuttonClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    for (int32_t kind = 0; kind < 5; ++kind) {
        // Only the button turning on reports; the one turning off is ignored. setChecked in
        // showstate also emits toggled, so a kind the core checks is passed back to setkind.
        connect(kindbutton(kind), &QRadioButton::toggled, this, [this, kind](bool on) {
            if (on) core.setkind(kind);
        });
    }
    showstate();
}

TOpenFileDlg::~TOpenFileDlg() {
    if (OpenFileDlg == this) OpenFileDlg = nullptr;
}

// Maps a kind code to its button; any code outside the four named cases gives pCoord.
QRadioButton* TOpenFileDlg::kindbutton(int32_t kind) const {
    switch (kind) {
        case topenfile::onemode:
            return p1net;
        case topenfile::withattributes:
            return pnetplus;
        case topenfile::twomode:
            return p2net;
        case topenfile::attributes:
            return pAttr;
        default:
            return pCoord;
    }
}

void TOpenFileDlg::showstate() {
    // The name is written only when it differs, so typing in the edit keeps its cursor and
    // selection.
    if (pFilename->text().toStdString() != core.name)
        pFilename->setText(QString::fromStdString(core.name));
    // No format chosen shows no button checked.
    for (std::size_t i = 0; i < formatbuttons.size(); ++i) {
        QRadioButton* b = formatbuttons[i];
        b->setAutoExclusive(false);
        b->setChecked(int32_t(i) == core.format);
        b->setAutoExclusive(true);
    }
    for (int32_t kind = 0; kind < 5; ++kind) {
        QRadioButton* b = kindbutton(kind);
        b->setEnabled(core.kindenabled[std::size_t(kind)]);
        // Auto-exclusion is off during the write so the kindchecked flags are copied as they are,
        // including unchecking a button that was checked.
        b->setAutoExclusive(false);
        b->setChecked(core.kindchecked[std::size_t(kind)]);
        b->setAutoExclusive(true);
    }
    pIgnoreReflexiveTies->setChecked(core.ignorereflexiveties);
    pIgnoreMissing->setChecked(core.ignoremissingvalues);
    pIgnoreZeros->setChecked(core.ignorezeroes);
    pMinValue->setText(QString::fromStdString(core.mintext));
    pMaxValue->setText(QString::fromStdString(core.maxtext));
    valuesbox->setVisible(core.valuesvisible);
}

void TOpenFileDlg::readoptions() {
    core.ignorereflexiveties = pIgnoreReflexiveTies->isChecked();
    core.ignoremissingvalues = pIgnoreMissing->isChecked();
    core.ignorezeroes = pIgnoreZeros->isChecked();
    core.mintext = pMinValue->text().toStdString();
    core.maxtext = pMaxValue->text().toStdString();
}

void TOpenFileDlg::FormActivate() {
    // The widgets are read first because showstate would otherwise overwrite unsaved option edits
    // with the core's older values.
    readoptions();
    // Each activation restarts from lastfile, dropping any name typed during an earlier showing.
    core.setname(lastfile);
    showstate();
    pFilename->setFocus();
    pFilename->selectAll();
    setWindowTitle(QStringLiteral("Open Data File"));
}

void TOpenFileDlg::pFilenameChange(const QString& text) {
    readoptions();
    core.setname(text.toStdString());
    showstate();
}

void TOpenFileDlg::pFileFormatClick(int index) {
    readoptions();
    core.setformat(index);
    showstate();
}

void TOpenFileDlg::BrowseButtonClick() {
    readoptions();
    try {
        // The core decides whether to browse; the callback offers the typed name as the starting
        // file.
        core.browsebutton([this](const std::string& folder) {
            return browsedatafile(folder, pFilename->text().toStdString());
        });
    } catch (const std::exception& e) {
        // A failure is reported and the dialog stays open, with the core's state shown again
        // below.
        errormsg(e.what());
    }
    showstate();
    // On "..." Enter would browse again; on the name it presses OK.
    pFilename->setFocus();
}

void TOpenFileDlg::okbuttonClick() {
    readoptions();
    // Starts true, so if run throws, the error is shown and the dialog is still accepted.
    bool closes = true;
    try {
        errorcode = 0;
        // Any browsing the load does starts with an empty file name.
        closes = core.run([](const std::string& folder) { return browsedatafile(folder, ""); });
    } catch (const std::exception& e) {
        errormsg(e.what());
    }
    if (closes) {
        accept();
    } else {
        // The dialog stays open and shows the core's state as the load left it.
        showstate();
    }
}

}  // namespace gravlin

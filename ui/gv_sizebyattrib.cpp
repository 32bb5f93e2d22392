/*
 * Builds the size-by-attribute forms around a core object that each form owns. The form shows the
 * attribute or relation list, the two bounds and the options. The core fills the list, gives the
 * prompt and does the sizing. Each activation refills the list from the core, and Apply copies the
 * edits and options into the core and calls its apply with the chosen index. The subclasses differ
 * only in the core and caption they pass; the line form adds an arrow-head option that its head
 * subclass hides.
 */
#include "ui/gv_sizebyattrib.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include "ui/formevents.h"

namespace gravlin {

namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TSizeByAttrib::TSizeByAttrib(QWidget* parent)
    : TSizeByAttrib(parent, std::make_unique<tsizebyattrib>(), " Size by Attribute") {}

TSizeByAttrib::TSizeByAttrib(QWidget* parent, std::unique_ptr<tsizebyattrib> core,
                             const char* caption, const char* selectlabel)
    : QDialog(parent), core_(std::move(core)) {
    setWindowTitle(QString::fromUtf8(caption));
    setWindowFlags(Qt::Tool);
    column_ = new QVBoxLayout(this);

    SelectLabel = new QLabel(QString::fromUtf8(selectlabel), this);
    column_->addWidget(SelectLabel);
    SelectAttributeBox = new QComboBox(this);
    SelectAttributeBox->setObjectName("SelectAttributeBox");
    SelectAttributeBox->setMinimumWidth(200);
    SelectLabel->setBuddy(SelectAttributeBox);
    column_->addWidget(SelectAttributeBox);

    Sizing = new QGroupBox(QStringLiteral("Sizing"), this);
    auto* sizes = new QFormLayout(Sizing);
    // The bounds start from the core's texts at construction. Later activations do not reset them,
    // so the last bounds typed stay between uses.
    Minsize = new QLineEdit(qtext(core_->minsizetext), Sizing);
    Minsize->setObjectName("Minsize");
    Maxsize = new QLineEdit(qtext(core_->maxsizetext), Sizing);
    Maxsize->setObjectName("Maxsize");
    sizes->addRow(QStringLiteral("Minimum Size:"), Minsize);
    sizes->addRow(QStringLiteral("Maximum Size:"), Maxsize);
    column_->addWidget(Sizing);

    Options = new QGroupBox(QStringLiteral("Options"), this);
    auto* options = new QVBoxLayout(Options);
    ReverseValues = new QCheckBox(QStringLiteral("Reverse values"), Options);
    ReverseValues->setObjectName("ReverseValues");
    SortAlpha = new QCheckBox(QStringLiteral("Sort string variables alphabetically"), Options);
    SortAlpha->setObjectName("SortAlpha");
    SortAlpha->setChecked(true);
    options->addWidget(ReverseValues);
    options->addWidget(SortAlpha);
    column_->addWidget(Options);

    OKBtn = new QPushButton(QStringLiteral("Apply"), this);
    OKBtn->setObjectName("OKBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    column_->addLayout(buttons);
    // OKBtnClick is virtual and called through this lambda, so a subclass override such as the
    // line form's runs on Apply.
    connect(OKBtn, &QPushButton::clicked, this, [this] { guarded([this] { OKBtnClick(); }); });
    new tactivationwatch(this, [this] { FormActivate(); });
}

TSizeByAttrib::~TSizeByAttrib() = default;

void TSizeByAttrib::FormActivate() {
    // Cleared first, so a refill after the network has changed shows only the core's current
    // names, without duplicates from the last activation.
    SelectAttributeBox->clear();
    for (const std::string& name : core_->fillattributebox())
        SelectAttributeBox->addItem(qtext(name));
    SelectAttributeBox->setPlaceholderText(qtext(core_->prompt()));
    // Index -1 leaves nothing chosen, and QComboBox shows its placeholder prompt only while the
    // index is -1.
    SelectAttributeBox->setCurrentIndex(-1);
}

void TSizeByAttrib::OKBtnClick() {
    core_->minsizetext = Minsize->text().toStdString();
    core_->maxsizetext = Maxsize->text().toStdString();
    core_->reversevalues = ReverseValues->isChecked();
    // The fields go into the core before apply, so it sees this click's bounds and reverse flag.
    // With nothing chosen, the index passed is -1.
    core_->apply(SelectAttributeBox->currentIndex());
}

TSymbolSizeByAttrib::TSymbolSizeByAttrib(QWidget* parent)
    : TSizeByAttrib(parent, std::make_unique<tsymbolsizebyattrib>(),
                    " Set Size of Node Symbols by Attribute") {}

TLabelSizeByAttrib::TLabelSizeByAttrib(QWidget* parent)
    : TSizeByAttrib(parent, std::make_unique<tlabelsizebyattrib>(),
                    " Set Size of Labels by Attribute") {}

TRimSizeByAttrib::TRimSizeByAttrib(QWidget* parent)
    : TSizeByAttrib(parent, std::make_unique<trimsizebyattrib>(),
                    " Set Size of Node Symbol Rims by Attribute") {}

TLineSizeByRelation::TLineSizeByRelation(QWidget* parent)
    : TLineSizeByRelation(parent, std::make_unique<tlinesizebyrelation>(),
                          "Set Width of Lines by Tie Strength") {}

TLineSizeByRelation::TLineSizeByRelation(QWidget* parent, std::unique_ptr<tlinesizebyrelation> core,
                                         const char* caption)
    : TSizeByAttrib(parent, std::move(core), caption, "Select relation:") {
    // Added to Options after the base has built that group, so it appears below the sort option.
    ChangeHeadSize = new QCheckBox(QStringLiteral("Change arrow head sizes to match"), Options);
    ChangeHeadSize->setObjectName("ChangeHeadSize");
    ChangeHeadSize->setChecked(true);
    Options->layout()->addWidget(ChangeHeadSize);
}

void TLineSizeByRelation::OKBtnClick() {
    // The cast matches the core, because this class's constructors only hand the base a
    // tlinesizebyrelation core. The flag is set before the base's OKBtnClick calls apply, so apply
    // sees it.
    static_cast<tlinesizebyrelation&>(core()).changeheadsize = ChangeHeadSize->isChecked();
    TSizeByAttrib::OKBtnClick();
}

THeadSizeByRelation::THeadSizeByRelation(QWidget* parent)
    : TLineSizeByRelation(parent, std::make_unique<theadsizebyrelation>(),
                          " Set Size of Arrow Heads by Tie Strength") {
    // Hidden rather than removed, so the inherited OKBtnClick still copies its checked state, true
    // as built, into the core.
    ChangeHeadSize->hide();
}

}  // namespace gravlin

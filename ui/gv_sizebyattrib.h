// The size-by-attribute family of forms: node symbol sizes, label font sizes, rim widths, line
// widths and arrowhead sizes scaled between two bounds from one attribute's values or one
// relation's tie strengths. Each form shows the choice and the bounds; its core does the work.
#pragma once

#include <QDialog>
#include <memory>

#include "network/gv_sizebyattrib.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace gravlin {

class TSizeByAttrib : public QDialog {
    Q_OBJECT

public:
    // The base form " Size by Attribute", which writes node sizes.
    explicit TSizeByAttrib(QWidget* parent = nullptr);
    ~TSizeByAttrib() override;

    QLabel* SelectLabel = nullptr;  // "Select attribute:"
    QComboBox* SelectAttributeBox = nullptr;
    QGroupBox* Sizing = nullptr;
    QLineEdit* Minsize = nullptr;  // "Minimum Size:"
    QLineEdit* Maxsize = nullptr;  // "Maximum Size:"
    QGroupBox* Options = nullptr;
    QCheckBox* ReverseValues = nullptr;  // "Reverse values"
    QCheckBox* SortAlpha = nullptr;      // checked; read by nothing
    QPushButton* OKBtn = nullptr;        // "Apply"

    tsizebyattrib& core() { return *core_; }
    // The chooser refilled with the core's names, nothing chosen, its prompt shown.
    void FormActivate();
    // The edits and options into the core, then its apply for the chosen entry.
    virtual void OKBtnClick();

protected:
    TSizeByAttrib(QWidget* parent, std::unique_ptr<tsizebyattrib> core, const char* caption,
                  const char* selectlabel = "Select attribute:");
    QVBoxLayout* column() const { return column_; }

private:
    std::unique_ptr<tsizebyattrib> core_;
    QVBoxLayout* column_ = nullptr;
};

class TSymbolSizeByAttrib : public TSizeByAttrib {
    Q_OBJECT

public:
    explicit TSymbolSizeByAttrib(QWidget* parent = nullptr);
};

class TLabelSizeByAttrib : public TSizeByAttrib {
    Q_OBJECT

public:
    explicit TLabelSizeByAttrib(QWidget* parent = nullptr);
};

class TRimSizeByAttrib : public TSizeByAttrib {
    Q_OBJECT

public:
    explicit TRimSizeByAttrib(QWidget* parent = nullptr);
};

class TLineSizeByRelation : public TSizeByAttrib {
    Q_OBJECT

public:
    explicit TLineSizeByRelation(QWidget* parent = nullptr);

    QCheckBox* ChangeHeadSize = nullptr;  // "Change arrow head sizes to match", checked

    void OKBtnClick() override;

protected:
    TLineSizeByRelation(QWidget* parent, std::unique_ptr<tlinesizebyrelation> core,
                        const char* caption);
};

// Writes head sizes only, so the head option is hidden.
class THeadSizeByRelation : public TLineSizeByRelation {
    Q_OBJECT

public:
    explicit THeadSizeByRelation(QWidget* parent = nullptr);
};

}  // namespace gravlin

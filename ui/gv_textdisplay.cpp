/*
 * A separate window that shows a text file in one read-only, unwrapped plain-text memo filling it.
 * loadfile clears the memo and sets the caption to the file name before opening, then reads the
 * file line by line and shows the lines joined by newlines.
 */
#include "ui/gv_textdisplay.h"

#include <QPlainTextEdit>
#include <QString>
#include <QVBoxLayout>

#include "lib/utextfile.h"
#include "lib/utextio.h"

namespace gravlin {

namespace {

// The design size at 96 dpi, scaled as the program's other forms scale theirs.
constexpr int designwidth = 640;
constexpr int designheight = 480;
constexpr double designscale = 0.8;

}  // namespace

TTextDisplayFrm::TTextDisplayFrm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("TextDisplayFrm"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    // The design size 640×480 scaled by 0.8 gives a 512×384 window.
    resize(static_cast<int>(designwidth * designscale), static_cast<int>(designheight * designscale));
}

void TTextDisplayFrm::loadfile(const std::string& fn) {
    Memo1->clear();
    setWindowTitle(QString::fromStdString(fn));
    textrec f;
    // A file that fails to open leaves the memo cleared, with the caption already set to fn.
    if (opentext(f, fn, 'r', true) != 0) return;
    QStringList lines;
    while (!f.eof()) lines << QString::fromStdString(f.readln());
    closetext(f);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace gravlin

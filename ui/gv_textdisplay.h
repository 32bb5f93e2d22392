// A read-only text window: one memo filling the window, into which the program loads a text
// file it has written (the relation movie's listing) to show it.
#pragma once

#include <QWidget>
#include <string>

class QPlainTextEdit;

namespace gravlin {

class TTextDisplayFrm : public QWidget {
    Q_OBJECT

public:
    explicit TTextDisplayFrm(QWidget* owner = nullptr);

    QPlainTextEdit* Memo1 = nullptr;

    // Memo1 := the lines of the text file fn (decoded as every text file the program reads),
    // the caption := fn. A file that cannot be read leaves the memo empty and shows the error
    // box of the text-file opener.
    void loadfile(const std::string& fn);
};

}  // namespace gravlin

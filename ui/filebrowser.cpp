/*
 * Turns the dialogs' "name|patterns|name|patterns" filters into Qt's form and drives Qt's file
 * dialog for open and save behind a swappable filebrowser. browser() hands out the installed
 * browser or a static Qt one, and browseinto and savebrowse both go through it, so an installed
 * double sees every request. A save dialog keeps its default suffix in step with the filter the
 * user picks. savebrowse reopens the browser on the chosen name until a replace is confirmed or
 * not asked for.
 */
#include "ui/filebrowser.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <cctype>
#include <vector>

#include "network/gv_filedialogs.h"

namespace gravlin {

namespace {

// Every separator yields a part, so "a||b" gives "a", "", "b" and an empty text gives one empty
// part; savesuffix's front() relies on at least one part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// "*.vna" as "*.[vV][nN][aA]": Linux names keep their letter case, the patterns should not care.
std::string anycase(const std::string& pattern) {
    // Kept as "*.*", the pattern would need a dot in the name; "*" also matches names without one.
    if (pattern == "*.*") return "*";
    std::string out;
    for (char c : pattern) {
        // The cast keeps isalpha, tolower and toupper defined for chars with the high bit set;
        // non-letters pass through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            out += '[';
            out += char(std::tolower(u));
            out += char(std::toupper(u));
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

// A typed name without an extension takes the one of the filter chosen last: choosing
// "Windows metafile (*.wmf)" must not save an EMF. A filter of wildcards ("*.*") gives the
// request's own default.
void followfilters(QFileDialog& dialog, const tbrowserequest& r) {
    // The lambda holds its own copy of r, so it does not depend on the caller's request outliving
    // the call. A selected filter missing from the list gives index -1, and savesuffix then
    // returns the default extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, r] {
        const int index = int(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
        dialog.setDefaultSuffix(QString::fromStdString(savesuffix(r, index)));
    });
}

void seed(QFileDialog& dialog, const tbrowserequest& r) {
    dialog.setWindowTitle(QString::fromStdString(r.title));
    dialog.setNameFilter(QString::fromStdString(qtfilter(r.filter)));
    // Empty strings leave the dialog's own starting folder, name and suffix in place.
    if (!r.folder.empty()) dialog.setDirectory(QString::fromStdString(r.folder));
    if (!r.filename.empty()) dialog.selectFile(QString::fromStdString(r.filename));
    if (!r.defaultextension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(r.defaultextension));
}

std::optional<std::string> runbrowser(QFileDialog& dialog) {
    // Cancel, or acceptance with nothing selected, gives nothing; otherwise only the first
    // selected file counts.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

class qtbrowser : public filebrowser {
public:
    std::optional<std::string> open(const tbrowserequest& r) override {
        QFileDialog dialog;
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        seed(dialog, r);
        return runbrowser(dialog);
    }
    std::optional<std::string> save(const tbrowserequest& r) override {
        QFileDialog dialog;
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // savebrowse asks in the program's own words.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        seed(dialog, r);
        followfilters(dialog, r);
        return runbrowser(dialog);
    }
};

qtbrowser qtinstance;
// While this is null, browser() returns qtinstance.
filebrowser* installed = nullptr;

}  // namespace

std::string qtfilter(const std::string& filter) {
    const std::vector<std::string> parts = split(filter, '|');
    std::string out;
    // Parts pair as name, then patterns; a trailing name without patterns is dropped. "All files
    // (*.*)|*.*" becomes "All files (*.*) (*)".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        for (const std::string& p : split(parts[i + 1], ';'))
            patterns += (patterns.empty() ? "" : " ") + anycase(p);
        out += (out.empty() ? "" : ";;") + parts[i] + " (" + patterns + ")";
    }
    return out;
}

std::string savesuffix(const tbrowserequest& request, int filterindex) {
    const std::vector<std::string> parts = split(request.filter, '|');
    // Filter i's patterns are part 2i+1: index 1 of "Standard files|*.##h;*.vna|All files
    // (*.*)|*.*" is part 3, "*.*". The negative check comes first in the test below, so the
    // wrapped size_t of a negative index is never used.
    const auto at = std::size_t(filterindex) * 2 + 1;
    if (filterindex < 0 || at >= parts.size()) return request.defaultextension;
    const std::string pattern = split(parts[at], ';').front();
    const std::string extension = pattern.rfind("*.", 0) == 0 ? pattern.substr(2) : "";
    // Only a first pattern "*.ext" whose ext holds no wildcard counts: "*.wmf" gives "wmf", while
    // "*.*" leaves "*" and falls back to defaultextension.
    const bool plain = !extension.empty() && extension.find_first_of("*?[") == std::string::npos;
    return plain ? extension : request.defaultextension;
}

std::optional<std::string> savebrowse(tbrowserequest request) {
    while (true) {
        const std::optional<std::string> chosen = browser().save(request);
        // A cancel, a request that asks no confirmation, or a confirmed replace ends the loop; a
        // refusal reopens the browser seeded with the refused name.
        if (!chosen || !request.confirmoverwrite || replaceconfirmed(*chosen)) return chosen;
        request.filename = *chosen;
    }
}

bool browseinto(QLineEdit& edit, tbrowserequest request, bool save) {
    // On cancel the edit keeps its text.
    request.filename = edit.text().toStdString();
    const std::optional<std::string> chosen = save ? savebrowse(request) : browser().open(request);
    if (!chosen) return false;
    edit.setText(QString::fromStdString(*chosen));
    return true;
}

filebrowser& browser() {
    return installed != nullptr ? *installed : qtinstance;
}

filebrowser* setfilebrowser(filebrowser* b) {
    // Returning the previous browser is what lets scopedfilebrowser restore it.
    filebrowser* previous = installed;
    installed = b;
    return previous;
}

}  // namespace gravlin

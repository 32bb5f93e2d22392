/*
 * Turns the errno of a failed open(2) into the library's I/O results, and opens file descriptors
 * through that mapping so every opener reports the same numbers. A folder that opens anyway is
 * closed again and refused as access denied.
 */
#include "lib/uioresult.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace gravlin {

int32_t openioresult(int error, const std::string& name, bool output) {
    switch (error) {
        case ENOENT: {
            if (output) return ioresultpathnotfound;
            const size_t slash = name.rfind('/');
            // The folder is the text before the last "/", or "." when there is none. The max keeps
            // "/" for a name like "/a", whose slash sits at position 0.
            const std::string folder =
                slash == std::string::npos ? "." : name.substr(0, std::max<size_t>(slash, 1));
            struct stat info {};
            const bool folderthere = ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
            return folderthere ? ioresultfilenotfound : ioresultpathnotfound;
        }
        case ENOTDIR:
            return ioresultpathnotfound;
        case EACCES:
        case EPERM:
        case EISDIR:
            return ioresultaccessdenied;
        default:
            return error;
    }
}

int32_t openfiledescriptor(const std::string& name, int flags, bool output, int& fd) {
    fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return openioresult(errno, name, output);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        fd = -1;
        return ioresultaccessdenied;
    }
    return 0;
}

}  // namespace gravlin

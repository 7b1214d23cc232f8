#include "platform/PathResolver.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace lunet {
namespace {

bool exists(const QByteArray &path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0;
}

bool isDriveLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The name as an absolute, clean path with "/" separators.
QString absoluteName(QString path)
{
    path.replace(u'\\', u'/');
    if (path.size() >= 2 && path[1] == u':' && isDriveLetter(path[0]))
        path.remove(0, 2);
    if (!path.startsWith(u'/'))
        path = QDir::currentPath() + u'/' + path;
    return QDir::cleanPath(path);
}

// A-Z folded to a-z, every other byte as it is.
void foldAscii(std::string &bytes)
{
    for (char &c : bytes)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString decodeName(std::string_view bytes)
{
    return QFile::decodeName(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

// One component looked up among the names of a folder. Where several names
// match in the same way, the first in byte order wins.
class ComponentMatch {
public:
    explicit ComponentMatch(const QByteArray &component)
        : lower_(component.constData(), std::size_t(component.size())),
          text_(QFile::decodeName(component)), ascii_(isAscii(lower_))
    {
        foldAscii(lower_);
        hasShortExtension_ = text_.size() > 4 && text_.lastIndexOf(u'.') == text_.size() - 4;
    }

    // Offers one name of the folder with its folded form; true when it is the
    // same name in another case.
    bool consider(std::string_view name, std::string_view lower)
    {
        if (sameName(name, lower)) {
            keepFirst(sameName_, name);
            return true;
        }
        if (longerExtension(name, lower))
            keepFirst(longerExtension_, name);
        return false;
    }

    // The name found: the same name in another case, else the longer extension.
    QByteArray found() const
    {
        const std::string &name = sameName_.empty() ? longerExtension_ : sameName_;
        return QByteArray(name.data(), qsizetype(name.size()));
    }

private:
    // ASCII names compare byte-wise, folding only A-Z, as the original file
    // system did; other names compare as text, ignoring case.
    bool sameName(std::string_view name, std::string_view lower) const
    {
        if (ascii_)
            return lower == lower_;
        return !isAscii(name) && decodeName(name).compare(text_, Qt::CaseInsensitive) == 0;
    }

    // A name whose longer extension begins with the component's three letters.
    bool longerExtension(std::string_view name, std::string_view lower) const
    {
        if (!hasShortExtension_)
            return false;
        if (ascii_)
            return lower.size() > lower_.size() && lower.starts_with(lower_)
                   && lower.find('.', lower_.size()) == std::string_view::npos;
        if (isAscii(name))
            return false;
        const QString text = decodeName(name);
        return text.size() > text_.size() && text.startsWith(text_, Qt::CaseInsensitive)
               && !text.mid(text_.size()).contains(u'.');
    }

    static void keepFirst(std::string &best, std::string_view name)
    {
        if (best.empty() || name < best)
            best = name;
    }

    std::string lower_;
    QString text_;
    bool ascii_;
    bool hasShortExtension_ = false;
    std::string sameName_;
    std::string longerExtension_;
};

// Offers every name of the folder as it is read.
void scanFolder(const QByteArray &folder, ComponentMatch &match)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    std::string lower;
    while (const dirent *entry = ::readdir(dir)) {
        lower = entry->d_name;
        foldAscii(lower);
        match.consider(entry->d_name, lower);
    }
    ::closedir(dir);
}

// The names of a folder in byte order with their folded forms, and the
// state of the folder they were read in.
struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    std::vector<std::pair<std::string, std::string>> names;
};

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool unchanged(const Listing &listing, const struct stat &state)
{
    return listing.device == state.st_dev && listing.inode == state.st_ino
           && sameTime(listing.modified, state.st_mtim) && sameTime(listing.changed, state.st_ctim);
}

// A change within the same tick of the file system's clock leaves a
// folder's times as they were, so only a folder left alone for a while can
// be known unchanged by its times.
bool settled(const struct stat &state)
{
    constexpr time_t kSettledSeconds = 2;
    const time_t now = std::time(nullptr);
    return now - state.st_mtim.tv_sec > kSettledSeconds
           && now - state.st_ctim.tv_sec > kSettledSeconds;
}

std::shared_ptr<const Listing> readListing(const QByteArray &folder, const struct stat &state)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return nullptr;
    auto listing = std::make_shared<Listing>();
    listing->device = state.st_dev;
    listing->inode = state.st_ino;
    listing->modified = state.st_mtim;
    listing->changed = state.st_ctim;
    while (const dirent *entry = ::readdir(dir)) {
        std::string lower = entry->d_name;
        foldAscii(lower);
        listing->names.emplace_back(entry->d_name, std::move(lower));
    }
    ::closedir(dir);
    std::sort(listing->names.begin(), listing->names.end());
    return listing;
}

// The names of a settled folder, from a small cache of the folders last
// searched: the viewer resolves every image and link of a page, again at
// every reload, in a few folders.
std::shared_ptr<const Listing> listingOf(const QByteArray &folder, const struct stat &state)
{
    static std::mutex lock;
    static std::list<std::pair<QByteArray, std::shared_ptr<const Listing>>> cache;
    constexpr std::size_t kCachedFolders = 16;

    const std::lock_guard<std::mutex> guard(lock);
    const auto hit = std::find_if(cache.begin(), cache.end(),
                                  [&folder](const auto &item) { return item.first == folder; });
    if (hit != cache.end()) {
        if (unchanged(*hit->second, state)) {
            cache.splice(cache.begin(), cache, hit);
            return cache.front().second;
        }
        cache.erase(hit);
    }
    auto listing = readListing(folder, state);
    if (listing) {
        cache.emplace_front(folder, listing);
        if (cache.size() > kCachedFolders)
            cache.pop_back();
    }
    return listing;
}

// The name under which component exists in folder ("" is the root), or an
// empty array when nothing matches.
QByteArray findInFolder(const QByteArray &parent, const QByteArray &component)
{
    if (exists(parent + '/' + component))
        return component;
    const QByteArray folder = parent.isEmpty() ? QByteArray("/") : parent;
    struct stat state;
    if (::stat(folder.constData(), &state) != 0 || !S_ISDIR(state.st_mode))
        return {};
    ComponentMatch match(component);
    if (!settled(state)) {
        scanFolder(folder, match);
    } else if (const auto listing = listingOf(folder, state)) {
        // In byte order, the first name that is the same in another case wins.
        for (const auto &[name, lower] : listing->names)
            if (match.consider(name, lower))
                break;
    }
    return match.found();
}

} // namespace

QString resolvePath(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QByteArray path = QFile::encodeName(absoluteName(name));
    if (exists(path))
        return QFile::decodeName(path);

    // The longest leading part that exists as spelled needs no search.
    qsizetype end = path.lastIndexOf('/');
    while (end > 0 && !exists(path.left(end)))
        end = path.lastIndexOf('/', end - 1);
    QByteArray resolved = path.left(end);
    const QList<QByteArray> rest = path.mid(end + 1).split('/');

    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QByteArray found = findInFolder(resolved, rest[i]);
        if (found.isEmpty()) {
            for (qsizetype j = i; j < rest.size(); ++j)
                resolved += '/' + rest[j];
            break;
        }
        resolved += '/' + found;
    }
    return QFile::decodeName(resolved);
}

bool fileExists(const QString &name)
{
    const QString path = resolvePath(name);
    struct stat st;
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0
           && S_ISREG(st.st_mode);
}

} // namespace lunet

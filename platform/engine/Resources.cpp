// Data assets: name resolution inside the asset root, reading and parsing the JSON
// files, the typed field readers the loaders use, and the caches.
//   [root]     the asset root and name resolution
//   [reading]  files to documents, with errors naming the file
//   [fields]   AssetReader
#include "engine/Resources.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "engine/SharedDocuments.h"
#include "engine/World.h"

#ifndef RUGBY_ASSET_DIR
// Used when the build defines no folder of its own; being relative, it is looked up from the
// process's working directory.
#define RUGBY_ASSET_DIR "assets"
#endif

namespace Engine {
namespace fs = std::filesystem;

namespace {

// Asset files past this size are refused rather than read into memory.
constexpr std::uintmax_t kMaxAssetBytes = 64u * 1024u * 1024u;
constexpr std::string_view kExtension = ".json";

std::string DefaultRoot() {
    // A variable that is set but empty counts as unset and falls through to the compiled-in
    // folder.
    if (const char* const fromEnvironment = std::getenv("RUGBY_ASSET_DIR");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return RUGBY_ASSET_DIR;
}

// The root and the read count of a world: a match reads its assets from the root it set.
struct ReadState {
    // Evaluated for each ReadState built, so a later change of the environment variable does not
    // reach a state that already exists.
    std::string root = DefaultRoot();
    std::size_t fileReads = 0;
};

ReadState& Reads() {
    static WorldLocal<ReadState> reads;
    return *reads;
}

std::string& Root() { return Reads().root; }
std::size_t& FileReadCount() { return Reads().fileReads; }

bool EndsWith(const std::string_view s, const std::string_view suffix) {
    // The size test comes first: without it the subtraction would wrap for a name shorter than the
    // suffix and substr would throw.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Why a name cannot stand for a file under the root, or "" when it can.
std::string_view NameFault(const std::string_view name) {
    if (name.empty()) return "is empty";
    if (name.find('\0') != std::string_view::npos) return "contains a NUL character";
    if (name.find('\\') != std::string_view::npos) return "contains a backslash (use '/')";
    // The second test catches drive letters such as "C:"; it refuses any name with a colon in
    // second place.
    if (name.front() == '/' || (name.size() > 1 && name[1] == ':')) return "is an absolute path";
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is seen as an empty last part: "a/" has size 2,
    // start becomes 2, and the empty part is refused. For "a/b" the last part ends at 3, start
    // becomes 4 and the loop stops.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        // Whole parts are compared, so a name like "a..b" passes.
        if (part == "..") return "leads outside the asset root";
        if (part.empty() || part == ".") return "has an empty or '.' part";
        start = end + 1;
    }
    return {};
}

// Messages show just the last folder of the root: "/srv/game/assets" and "assets/" both read
// "assets".
std::string RootDisplayName(const std::string& root) {
    fs::path path(root);
    // "assets/" -> "assets"; "/" has no name and is its own parent, so it stays as it is.
    while (path.has_relative_path() && path.filename().empty()) path = path.parent_path();
    const std::string name = path.filename().string();
    if (!name.empty()) return name;
    std::string shown = root;  // the file system's root: its files read "/limits/Default.json"
    while (!shown.empty() && shown.back() == '/') shown.pop_back();
    return shown;
}

// Static because an AssetReader stores a pointer to its node: a temporary object would leave the
// reader dangling.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

}  // namespace

// ---------------------------------------------------------------------------------
// [root]

void Resources::SetAssetRoot(const std::string& root) {
    Root() = root;
    // Names are looked up relative to the root and a cache key does not include it, so assets
    // cached under the old root must go or they would answer for the new one.
    ClearCache();
}

// The reference is to the stored string itself, so it shows the new root after a later
// SetAssetRoot; copy it to keep the old value.
const std::string& Resources::AssetRoot() { return Root(); }

void Resources::ResetAssetRoot() { SetAssetRoot(DefaultRoot()); }

std::string Resources::CacheKey(const std::string_view name) {
    // Makes "limits/Default" and "limits/Default.json" one key. The match is case-sensitive and
    // one suffix is removed, so "a.json.json" becomes "a.json".
    return std::string(EndsWith(name, kExtension) ? name.substr(0, name.size() - kExtension.size()) : name);
}

Resources::ResolvedName Resources::Resolve(const std::string_view name) { return Resolve(name, kExtension); }

std::string Resources::RegularFileError(const std::string& path, const std::string_view display) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A failed query, for instance for lack of access, is reported as not found too. Links are
    // followed, so a link to a regular file passes.
    if (ec || !fs::exists(status)) return std::string(display) + ": file not found";
    if (!fs::is_regular_file(status)) return std::string(display) + ": not a file";
    return {};
}

Resources::ResolvedName Resources::Resolve(const std::string_view name, const std::string_view extension) {
    ResolvedName resolved;
    // The ".json" suffix is dropped whatever extension was asked for: "a.json" with ".txt"
    // resolves to "a.txt".
    const std::string key = CacheKey(name);
    const std::string relative = key + std::string(extension);
    // Set before the first check, so that a failed result carries its display name as well.
    resolved.display = RootDisplayName(Root()) + "/" + relative;
    // Checks the key rather than the name, so a bare ".json" is caught as empty.
    if (const std::string_view fault = NameFault(key); !fault.empty()) {
        // Cuts the name at a NUL so that the message stays printable; without one, find gives npos
        // and the whole name is shown.
        std::string shown(name.substr(0, name.find('\0')));
        resolved.error = "asset name '" + shown + "' " + std::string(fault);
        return resolved;
    }
    std::error_code ec;
    // The weak form accepts a path whose tail does not exist. A missing file therefore resolves
    // without an error here and is reported by RegularFileError when it is read.
    fs::path root = fs::weakly_canonical(fs::path(Root()), ec);
    // A trailing separator leaves an empty last element in the path, which would match nothing in
    // the file's path in the comparison below.
    if (!ec && root.filename().empty() && root.has_parent_path()) root = root.parent_path();  // "assets/"
    if (ec) {
        resolved.error = "asset root '" + Root() + "' cannot be read: " + ec.message();
        return resolved;
    }
    const fs::path file = fs::weakly_canonical(root / relative, ec);
    if (ec) {
        resolved.error = resolved.display + ": cannot be resolved: " + ec.message();
        return resolved;
    }
    // Symbolic links are followed by the canonical form: the result must still lie
    // under the root.
    const auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // The paths are compared element by element, not as text, so "/data/assets2/x" does not count
    // as lying under "/data/assets". If the root is not used up, the file lies elsewhere; if the
    // file is used up too, the name led to the root itself.
    if (rootEnd != root.end() || fileIt == file.end()) {
        resolved.error = "asset name '" + std::string(name) + "' leads outside the asset root";
        return resolved;
    }
    resolved.path = file.string();
    return resolved;
}

bool Resources::Exists(const std::string_view name) {
    const ResolvedName resolved = Resolve(name);
    std::error_code ec;
    // The error is tested first because a failed result has no usable path. Nothing is opened, so
    // this does not add to FileReads().
    return resolved.error.empty() && fs::is_regular_file(resolved.path, ec);
}

// ---------------------------------------------------------------------------------
// [reading]

std::unordered_map<std::type_index, std::unique_ptr<Resources::CacheBase>>& Resources::Caches() {
    static WorldLocal<std::unordered_map<std::type_index, std::unique_ptr<CacheBase>>> caches;
    return *caches;
}

void Resources::ClearCache() {
    // Empties each cache in place; the caches themselves stay in the map.
    for (auto& [type, cache] : Caches()) cache->Clear();
}

std::size_t Resources::ReleaseUnused() {
    std::size_t released = 0;
    for (auto& [type, cache] : Caches()) released += cache->ReleaseUnused();
    return released;
}

std::size_t Resources::FileReads() { return FileReadCount(); }

void Resources::ReportFailure(const std::string& error) { Log::Error(error); }

namespace {

// The parsed documents of the process, shared by its worlds, by the text they were parsed from:
// a world still reads each file it loads, and takes the document another world parsed from the
// very same text (a parse depends on nothing else), whatever folder it came from, so the matches
// after a process's first parse nothing. Only good parses are kept, up to a bound; a document
// dropped here lives on in the worlds that hold it.
class DocumentStore {
public:
    // Returns a counted pointer, so the document stays alive for the caller even if another thread
    // drops it from the store as soon as the lock is released. The full text is the key, so a hash
    // collision cannot give the wrong document.
    std::shared_ptr<const nlohmann::json> Find(const std::string& text) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto it = byText_.find(text);
        return it == byText_.end() ? nullptr : it->second;
    }
    void Keep(std::string text, std::shared_ptr<const nlohmann::json> document) {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Such a text could not fit even alone. Refusing it also ensures that the loop below finds
        // another entry to drop whenever the total is too high, since the new one fits by itself.
        // The file still loads, up to kMaxAssetBytes, but is not shared.
        if (text.size() > kMaxBytes) return;
        const auto [kept, added] = byText_.try_emplace(std::move(text), std::move(document));
        // The caller goes on with its own parse, which has no entry in serials_, so Serial gives 0
        // for it.
        if (!added) return;  // another world parsed it meanwhile
        // Counts the new text first, then drops others until the total fits: 15 MiB held plus 2
        // MiB new makes 17, so entries go until at most 16 remain. Which ones go follows the map's
        // unspecified order, not their age or use.
        bytes_ += kept->first.size();
        serials_.emplace(kept->second.get(), ++lastSerial_);
        while (bytes_ > kMaxBytes) Drop(byText_.begin() != kept ? byText_.begin() : std::next(byText_.begin()));
    }
    std::uint64_t Serial(const nlohmann::json* const document) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto it = serials_.find(document);
        // 0 means not kept; real serials start at 1 because the counter is raised before use.
        return it == serials_.end() ? 0 : it->second;
    }

private:
    // Text kept, in bytes: several times every asset of the game.
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;
    using ByText = std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>>;
    // Call with mutex_ held: it takes no lock itself, and locking again in the same thread would
    // be undefined. The size and the address are read from the entry, so the erase from byText_
    // must come last.
    void Drop(const ByText::iterator it) {
        bytes_ -= it->first.size();
        serials_.erase(it->second.get());
        byText_.erase(it);
    }
    std::mutex mutex_;
    ByText byText_;
    // The serial of each document kept: an address is only ever one document's while it is kept.
    std::unordered_map<const nlohmann::json*, std::uint64_t> serials_;
    // Never reset or lowered, so a new document that happens to get a dropped one's address still
    // gets a different serial.
    std::uint64_t lastSerial_ = 0;
    std::size_t bytes_ = 0;
};

DocumentStore& Shared() {
    // Never destroyed: worlds of other threads may still read at exit, and freeing it would
    // only cost the exit the time.
    static DocumentStore* const shared = new DocumentStore();
    return *shared;
}

// Reads the file and gives its document (parsed here or shared), or the error text.
std::string ReadFile(const Resources::ResolvedName& resolved, std::shared_ptr<const nlohmann::json>& document) {
    if (!resolved.error.empty()) return resolved.error;
    // Checked before opening, because a folder may open as a stream on some systems and a pipe
    // could block the read.
    if (const std::string fault = Resources::RegularFileError(resolved.path, resolved.display); !fault.empty()) {
        return fault;
    }
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(resolved.path, ec);
    if (ec) return resolved.display + ": cannot be read: " + ec.message();
    if (size > kMaxAssetBytes) return resolved.display + ": file is too large";

    // Binary mode keeps the bytes as they are, without newline conversion; the text is also the
    // key in the shared store.
    std::ifstream in(resolved.path, std::ios::binary);
    if (!in) return resolved.display + ": cannot be opened";
    std::ostringstream stream;
    stream << in.rdbuf();
    // Counts the read even when the store already has the document: sharing saves the parse, not
    // the read. Files refused above are not counted.
    ++FileReadCount();
    std::string text = std::move(stream).str();

    document = Shared().Find(text);
    if (document) return {};
    auto parsed = std::make_shared<nlohmann::json>();
    // A text that fails to parse is not stored, so it is parsed again on the next attempt.
    if (std::string error = Resources::ParseJson(text, *parsed); !error.empty()) return resolved.display + ": " + error;
    // Must precede the Keep call, which moves parsed away and would leave document null.
    document = parsed;
    Shared().Keep(std::move(text), std::move(parsed));
    return {};
}

}  // namespace

// Looks up by address, so pass the shared document itself; a copy of it gives 0.
std::uint64_t SharedDocuments::Serial(const nlohmann::json& document) { return Shared().Serial(&document); }

std::string Resources::ShareDocument(const ResolvedName& resolved, std::shared_ptr<const nlohmann::json>& asset) {
    std::shared_ptr<const nlohmann::json> document;
    if (std::string error = ReadFile(resolved, document); !error.empty()) return error;
    // The world's own hold on the shared document, so that ReleaseUnused sees the world's users alone.
    const auto hold = std::make_shared<const std::shared_ptr<const nlohmann::json>>(std::move(document));
    // The aliasing constructor points at the document but shares the count of hold. Once the local
    // hold is gone, use_count() is 1 even if the store and two other worlds have the same
    // document. When the last copy goes, hold is destroyed and gives up its share of the document.
    asset = std::shared_ptr<const nlohmann::json>(hold, hold->get());
    return {};
}

// Reads the file afresh on each call, without the typed caches. The document and the error list
// are local, so the callback must not keep the reader, or one derived from it, after it returns.
std::string Resources::ReadDocument(const std::string_view name, const std::function<void(AssetReader&)>& read) {
    const ResolvedName resolved = Resolve(name);
    std::shared_ptr<const nlohmann::json> document;
    if (std::string error = ReadFile(resolved, document); !error.empty()) return error;

    AssetErrors errors(resolved.display);
    AssetReader reader(*document, errors);
    // An exception from the callback becomes an error text instead of leaving this function. If a
    // field error was recorded before it, that one is returned, because Add keeps the first.
    try {
        read(reader);
    } catch (const std::exception& e) {
        errors.Add(std::string("cannot be loaded: ") + e.what());
    } catch (...) {
        errors.Add("cannot be loaded");
    }
    return errors.First();
}

namespace {
// Thrown by the builder to stop at the first level past the limit.
struct TooDeep {};

// The plain parser's document builder with the nesting bounded as each level opens. The parser
// itself keeps no stack of its own, but copies and destructors of the result, and every loader
// that walks it, recurse once a level. (A parser callback would do the same check, at the cost
// of a call and a copy of every key.)
class BoundedDocument {
public:
    // The second argument lets the builder throw on a syntax error, which ParseJson catches and
    // turns into text.
    explicit BoundedDocument(nlohmann::json& document) : builder_(document, true) {}

    // The value events pass straight through: only arrays and objects change the depth. The bool
    // returned tells the parser whether to go on.
    bool null() { return builder_.null(); }
    bool boolean(const bool value) { return builder_.boolean(value); }
    bool number_integer(const nlohmann::json::number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(const nlohmann::json::number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(const nlohmann::json::number_float_t value, const std::string& text) {
        return builder_.number_float(value, text);
    }
    bool string(std::string& value) { return builder_.string(value); }
    bool binary(nlohmann::json::binary_t& value) { return builder_.binary(value); }
    bool key(std::string& value) { return builder_.key(value); }
    bool start_object(const std::size_t elements) {
        // Opens the level before the builder creates it, so a level past the limit never enters
        // the document.
        Open();
        return builder_.start_object(elements);
    }
    bool end_object() {
        --open_;
        return builder_.end_object();
    }
    bool start_array(const std::size_t elements) {
        Open();
        return builder_.start_array(elements);
    }
    bool end_array() {
        --open_;
        return builder_.end_array();
    }
    template <class Exception>
    bool parse_error(const std::size_t position, const std::string& token, const Exception& error) {
        return builder_.parse_error(position, token, error);
    }

private:
    void Open() {
        // Exactly kMaxJsonDepth levels are allowed. With a limit of 2, "[[1]]" would pass, while
        // the third bracket of "[[[" would find open_ at 2 and throw.
        if (open_ >= Resources::kMaxJsonDepth) throw TooDeep{};
        ++open_;
    }

    nlohmann::detail::json_sax_dom_parser<nlohmann::json> builder_;
    int open_ = 0;  // arrays and objects open around the next value
};
}  // namespace

std::string Resources::ParseJson(const std::string_view text, nlohmann::json& document) {
    try {
        document = nullptr;
        BoundedDocument builder(document);
        // Text iterators bound the input, so the view needs no terminating NUL. TooDeep needs a
        // handler of its own, as it derives from no exception class.
        nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const TooDeep&) {
        // Discards the half-built document; on each handled failure the caller gets null rather
        // than a part of the data.
        document = nullptr;
        return "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
    } catch (const nlohmann::json::exception& e) {
        document = nullptr;
        std::string what = e.what();
        // Removes the library's tag: "[json.exception.parse_error.101] parse error at ..." becomes
        // "parse error at ...". The rfind from position 0 tests that the text starts with the tag,
        // so other messages stay whole.
        if (const std::size_t bracket = what.find("] "); what.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) {
            what.erase(0, bracket + 2);
        }
        return "malformed JSON: " + what;
    }
    return {};
}

AssetResult<nlohmann::json> Resources::LoadJson(const std::string_view name) {
    // Registers the pass-through loader when none is there yet, so an existing one is not
    // replaced.
    if (!HasLoader<nlohmann::json>()) {
        RegisterLoader<nlohmann::json>(
            [](AssetReader& reader) -> std::optional<nlohmann::json> { return reader.Json(); });
    }
    return Load<nlohmann::json>(name);
}

// ---------------------------------------------------------------------------------
// [fields]

void AssetErrors::Add(const std::string_view text) {
    if (!first_.empty()) return;
    first_ = file_;
    first_ += ": ";
    first_ += text;
}

// Stores addresses, not copies: the node and the error list must outlive this reader and those
// derived from it.
AssetReader::AssetReader(const nlohmann::json& node, AssetErrors& errors, std::string path)
    : node_(&node), errors_(&errors), path_(std::move(path)) {}

bool AssetReader::IsObject() const { return node_->is_object(); }
bool AssetReader::IsArray() const { return node_->is_array(); }

const nlohmann::json* AssetReader::Field(const std::string_view field) const {
    // A node that is not an object has no fields, so a required read on it reports the field as
    // missing.
    if (!node_->is_object()) return nullptr;
    const auto it = node_->find(field);
    return it == node_->end() ? nullptr : &*it;
}

// True for a field that is present with the value null, although the reads with a fallback treat
// null as absent.
bool AssetReader::Has(const std::string_view field) const { return Field(field) != nullptr; }

std::string AssetReader::FieldPath(const std::string_view field) const {
    // Joins the parts with dots: path "teams[1]" and field "name" give "teams[1].name". An empty
    // field stands for the node itself.
    if (path_.empty()) return std::string(field);
    if (field.empty()) return path_;
    return path_ + "." + std::string(field);
}

void AssetReader::Fail(const std::string_view field, const std::string_view text) const {
    const std::string path = FieldPath(field);
    if (path.empty()) {
        errors_->Add(std::string("the document ") + std::string(text));
    } else {
        errors_->Add("field '" + path + "' " + std::string(text));
    }
}

namespace {

// What a value must be, for the messages.
constexpr std::string_view kMustBeNumber = "must be a number";
constexpr std::string_view kMustBeWhole = "must be a whole number";
constexpr std::string_view kMustBeBool = "must be true or false";
constexpr std::string_view kMustBeString = "must be a string";

bool ReadDouble(const nlohmann::json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    // The value has already been written when this returns false, which is why callers put back a
    // default of their own.
    return std::isfinite(out);
}

bool ReadInt64(const nlohmann::json& j, int64_t& out) {
    // Comes first because is_number_integer() is true for unsigned values too, and reading one
    // above the int64 maximum as signed would wrap to a negative. A number written as 1.0 is
    // stored as a float and refused.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<int64_t>();
        return true;
    }
    return false;
}

}  // namespace

double AssetReader::Double(const std::string_view field) const {
    const nlohmann::json* const j = Field(field);
    double v = 0.0;
    if (!j) {
        // Records the error and returns 0, so a loader can read on through its fields; the
        // recorded error, not the value, tells of the failure.
        Fail(field, "is missing");
    } else if (!ReadDouble(*j, v)) {
        Fail(field, kMustBeNumber);
        v = 0.0;
    }
    return v;
}

double AssetReader::Double(const std::string_view field, const double fallback) const {
    const nlohmann::json* const j = Field(field);
    // Absent and null give the fallback silently. A value of the wrong type is still an error,
    // though the fallback is returned then too.
    if (!j || j->is_null()) return fallback;
    double v = 0.0;
    if (!ReadDouble(*j, v)) {
        Fail(field, kMustBeNumber);
        return fallback;
    }
    return v;
}

namespace {
// Keeps the later cast defined: 1e39 is a finite double but lies beyond the float range. Very
// small values pass and may round to 0.
bool FitsFloat(const double v) { return std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()); }
}  // namespace

float AssetReader::Float(const std::string_view field) const {
    const nlohmann::json* const j = Field(field);
    double v = 0.0;
    if (!j) {
        Fail(field, "is missing");
        return 0.0f;
    }
    if (!ReadDouble(*j, v) || !FitsFloat(v)) {
        Fail(field, kMustBeNumber);
        return 0.0f;
    }
    return static_cast<float>(v);
}

float AssetReader::Float(const std::string_view field, const float fallback) const {
    const nlohmann::json* const j = Field(field);
    if (!j || j->is_null()) return fallback;
    double v = 0.0;
    if (!ReadDouble(*j, v) || !FitsFloat(v)) {
        Fail(field, kMustBeNumber);
        return fallback;
    }
    return static_cast<float>(v);
}

int64_t AssetReader::Int64(const std::string_view field) const {
    const nlohmann::json* const j = Field(field);
    int64_t v = 0;
    if (!j) {
        Fail(field, "is missing");
    } else if (!ReadInt64(*j, v)) {
        Fail(field, kMustBeWhole);
        v = 0;
    }
    return v;
}

int64_t AssetReader::Int64(const std::string_view field, const int64_t fallback) const {
    const nlohmann::json* const j = Field(field);
    if (!j || j->is_null()) return fallback;
    int64_t v = 0;
    if (!ReadInt64(*j, v)) {
        Fail(field, kMustBeWhole);
        return fallback;
    }
    return v;
}

namespace {
bool FitsInt32(const int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}
}  // namespace

int32_t AssetReader::Int(const std::string_view field) const {
    const nlohmann::json* const j = Field(field);
    int64_t v = 0;
    if (!j) {
        Fail(field, "is missing");
        return 0;
    }
    // Range-checked at 64 bits before narrowing, so 3000000000 is refused instead of turning
    // negative.
    if (!ReadInt64(*j, v) || !FitsInt32(v)) {
        Fail(field, "must be a whole number of 32 bits");
        return 0;
    }
    return static_cast<int32_t>(v);
}

int32_t AssetReader::Int(const std::string_view field, const int32_t fallback) const {
    const nlohmann::json* const j = Field(field);
    if (!j || j->is_null()) return fallback;
    int64_t v = 0;
    if (!ReadInt64(*j, v) || !FitsInt32(v)) {
        Fail(field, "must be a whole number of 32 bits");
        return fallback;
    }
    return static_cast<int32_t>(v);
}

int32_t AssetReader::IntInRange(const std::string_view field, const int32_t min, const int32_t max) const {
    const nlohmann::json* const j = Field(field);
    int64_t v = 0;
    if (!j) {
        Fail(field, "is missing");
        return min;
    }
    // Both ends are allowed. The comparison is made in 64 bits, so 4294967297 cannot slip in as 1,
    // and the int32 bounds make a separate size check needless. Failures return min.
    if (!ReadInt64(*j, v) || v < min || v > max) {
        Fail(field, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return min;
    }
    return static_cast<int32_t>(v);
}

bool AssetReader::Bool(const std::string_view field) const {
    const nlohmann::json* const j = Field(field);
    if (!j) {
        Fail(field, "is missing");
        return false;
    }
    // No conversion is made: 0, 1 and "true" are refused.
    if (!j->is_boolean()) {
        Fail(field, kMustBeBool);
        return false;
    }
    return j->get<bool>();
}

bool AssetReader::Bool(const std::string_view field, const bool fallback) const {
    const nlohmann::json* const j = Field(field);
    if (!j || j->is_null()) return fallback;
    if (!j->is_boolean()) {
        Fail(field, kMustBeBool);
        return fallback;
    }
    return j->get<bool>();
}

std::string AssetReader::String(const std::string_view field) const {
    const nlohmann::json* const j = Field(field);
    if (!j) {
        Fail(field, "is missing");
        return {};
    }
    if (!j->is_string()) {
        Fail(field, kMustBeString);
        return {};
    }
    return j->get<std::string>();
}

std::string AssetReader::String(const std::string_view field, const std::string_view fallback) const {
    const nlohmann::json* const j = Field(field);
    if (!j || j->is_null()) return std::string(fallback);
    if (!j->is_string()) {
        Fail(field, kMustBeString);
        return std::string(fallback);
    }
    return j->get<std::string>();
}

std::size_t AssetReader::OneOf(const std::string_view field, const std::vector<std::string_view>& names) const {
    const nlohmann::json* const j = Field(field);
    if (j && j->is_string()) {
        const std::string& value = j->get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Exact, case-sensitive match; the index refers to the caller's list. Failures return
            // 0 as well, the same as the first name, so the two are told apart by the recorded
            // error.
            if (names[i] == value) return i;
        }
    }
    if (!j) {
        Fail(field, "is missing");
        return 0;
    }
    std::string text = "must be one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += ", ";
        text += '"';
        text += names[i];
        text += '"';
    }
    Fail(field, text);
    return 0;
}

AssetReader AssetReader::Object(const std::string_view field) const {
    const nlohmann::json* const j = Field(field);
    if (!j) {
        Fail(field, "is missing");
        // Gives a reader over an empty object with the path the field would have had, so the
        // loader can carry on without a null check.
        return AssetReader(EmptyObject(), *errors_, FieldPath(field));
    }
    if (!j->is_object()) {
        Fail(field, "must be an object");
        return AssetReader(EmptyObject(), *errors_, FieldPath(field));
    }
    return AssetReader(*j, *errors_, FieldPath(field));
}

namespace {
std::vector<AssetReader> ElementsOf(const nlohmann::json& array, AssetErrors& errors, const std::string& path) {
    std::vector<AssetReader> elements;
    elements.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        // Each element's path carries its index: the second of "teams" becomes "teams[1]". The
        // readers point into the array and copy nothing.
        elements.emplace_back(array[i], errors, path + "[" + std::to_string(i) + "]");
    }
    return elements;
}
}  // namespace

std::vector<AssetReader> AssetReader::Array(const std::string_view field) const {
    const nlohmann::json* const j = Field(field);
    if (!j) {
        Fail(field, "is missing");
        return {};
    }
    if (!j->is_array()) {
        Fail(field, "must be an array");
        return {};
    }
    return ElementsOf(*j, *errors_, FieldPath(field));
}

std::vector<AssetReader> AssetReader::OptionalArray(const std::string_view field) const {
    const nlohmann::json* const j = Field(field);
    // Filters out absent and null, so Array can then fail just on a value of the wrong type.
    if (!j || j->is_null()) return {};
    return Array(field);
}

std::vector<AssetReader> AssetReader::Elements() const {
    if (!node_->is_array()) {
        // The empty field names the node itself; at the top level the message reads "the document
        // must be an array".
        Fail({}, "must be an array");
        return {};
    }
    return ElementsOf(*node_, *errors_, path_);
}

// Reads the node itself, typically an element from Array or Elements. There is no fallback, so
// null is an error here.
float AssetReader::AsFloat() const {
    double v = 0.0;
    if (!ReadDouble(*node_, v) || !FitsFloat(v)) {
        Fail({}, kMustBeNumber);
        return 0.0f;
    }
    return static_cast<float>(v);
}

int32_t AssetReader::AsInt() const {
    int64_t v = 0;
    if (!ReadInt64(*node_, v) || !FitsInt32(v)) {
        Fail({}, "must be a whole number of 32 bits");
        return 0;
    }
    return static_cast<int32_t>(v);
}

std::string AssetReader::AsString() const {
    if (!node_->is_string()) {
        Fail({}, kMustBeString);
        return {};
    }
    return node_->get<std::string>();
}

}  // namespace Engine

/*
 * Carries out the operator commands against a ScoreStore and turns each result into a process exit
 * status. RunAdminCommand picks one handler by the command. Export and import stream entries
 * through callbacks, one JSON line per entry by way of EntryLines, so the handlers never hold a
 * whole board set in memory. Store errors go through Failed, which prints them and gives status 1.
 * Counts and faults go to the error stream, which keeps exported lines on standard output free of
 * other text.
 */
#include "Admin.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "EntryLines.h"
#include "SubmissionParser.h"

namespace tess::scores {

namespace {

// Limits the faults printed, not those counted: a file with 25 faulty lines shows 10 of them and
// the total of 25.
constexpr int kMaxReportedLines = 10;

int Failed(std::ostream& err, const std::string& what, const StoreOutcome& outcome) {
    err << "tessaroo-scores: " << what << ": " << outcome.error << "\n";
    return 1;
}

// The result of fclose is dropped here, so ExportToFile has to find write errors by flushing and
// syncing before it closes. unique_ptr does not call this for a null file.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Writes the export next to `path` and renames it over when whole, so a failed export leaves any
// earlier file as it was.
int ExportToFile(ScoreStore& store, const std::string& path, std::ostream& err) {
    // Being in the same directory keeps the rename within one file system, where it replaces the
    // old file in one step. The process id keeps two exports running at once from sharing a
    // temporary file.
    const std::string temporary = path + ".part-" + std::to_string(::getpid());
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "w"));
    if (!file) {
        err << "tessaroo-scores: cannot write " << temporary << "\n";
        return 1;
    }
    long count = 0;
    bool written = true;
    const auto outcome = store.Export([&](const BoardEntry& entry) {
        const std::string line = EntryLine(entry) + "\n";
        // Each call overwrites written, so a failed write is remembered only if no entry follows
        // it; returning false tells the store about the failure.
        written = std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
        count += written ? 1 : 0;
        return written;
    });
    // fflush hands the buffered bytes to the system and fsync puts them on disk. Both come before
    // the rename, so that the final name never points to data still waiting to be written.
    written = written && std::fflush(file.get()) == 0 && ::fsync(fileno(file.get())) == 0;
    file.reset();
    if (!outcome.ok() || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        if (!written) err << "tessaroo-scores: cannot write " << path << "\n";
        return written ? Failed(err, "export", outcome) : 1;
    }
    err << "tessaroo-scores: exported " << count << " entries to " << path << "\n";
    return 0;
}

int Export(ScoreStore& store, const ServerOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.file.empty()) return ExportToFile(store, options.file, err);
    long count = 0;
    const auto outcome = store.Export([&](const BoardEntry& entry) {
        out << EntryLine(entry) << "\n";
        ++count;
        return static_cast<bool>(out);
    });
    // Buffered output may fail only when flushed, so the stream is tested after this.
    out.flush();
    if (!outcome.ok()) return Failed(err, "export", outcome);
    if (!out) {
        err << "tessaroo-scores: export: cannot write the output\n";
        return 1;
    }
    err << "tessaroo-scores: exported " << count << " entries\n";
    return 0;
}

// Reads the file twice: first every line is checked, and only a file without faults is stored.
int Import(ScoreStore& store, const std::string& path, std::ostream& err) {
    std::ifstream check(path);
    if (!check) {
        err << "tessaroo-scores: cannot read " << path << "\n";
        return 1;
    }
    std::string line;
    long number = 0;
    int faults = 0;
    while (std::getline(check, line)) {
        // Empty lines are skipped but still counted, so the reported numbers match those in an
        // editor.
        ++number;
        if (line.empty()) continue;
        const auto parsed = ParseEntryLine(line);
        if (parsed.entry) continue;
        if (++faults <= kMaxReportedLines) err << path << ":" << number << ": " << parsed.error << "\n";
    }
    // getline stops in the same way at the end of the file and on a read error; without this test
    // a file read only in part would pass as checked.
    if (check.bad()) {
        err << "tessaroo-scores: cannot read " << path << "\n";
        return 1;
    }
    if (faults > 0) {
        err << "tessaroo-scores: " << faults << " faulty line" << (faults == 1 ? "" : "s") << " in " << path
            << "; nothing imported\n";
        return 1;
    }

    // A fresh stream starts again at the first line, as the first one has been read to its end.
    std::ifstream input(path);
    long count = 0;
    // The store pulls entries one by one, and an empty optional means there are no more. The count
    // is of entries handed over, including any the store already had.
    const auto outcome = store.Import([&]() -> std::optional<BoardEntry> {
        while (std::getline(input, line)) {
            if (line.empty()) continue;
            auto parsed = ParseEntryLine(line);
            if (!parsed.entry) break;  // changed since it was checked
            ++count;
            return std::move(parsed.entry);
        }
        return std::nullopt;
    });
    if (!outcome.ok()) return Failed(err, "import", outcome);
    err << "tessaroo-scores: imported " << count << " entries from " << path << "\n";
    return 0;
}

int Remove(ScoreStore& store, const std::string& ime, std::ostream& out, std::ostream& err) {
    // The id is checked before the store is touched. A valid id that is on no board is not an
    // error here: it prints "0 boards" if the store reports none.
    if (!IsDeviceId(ime)) {
        err << "tessaroo-scores: remove: '" << ime << "' is not a device id (1-64 of A-Z a-z 0-9 -)\n";
        return 1;
    }
    const auto result = store.Remove(ime);
    if (!result.outcome.ok()) return Failed(err, "remove", result.outcome);
    out << "removed " << ime << " from " << result.boards << " board" << (result.boards == 1 ? "" : "s") << "\n";
    return 0;
}

int Top(ScoreStore& store, const ServerOptions& options, std::ostream& out, std::ostream& err) {
    const auto result = store.Top(options.nameGame, options.modeGame, options.count);
    if (!result.outcome.ok()) return Failed(err, "top", result.outcome);
    for (const auto& row : result.rows) {
        out << row.position << "\t" << row.score << "\t" << row.playerName << "\n";
    }
    return 0;
}

}  // namespace

int RunAdminCommand(const ServerOptions& options, ScoreStore& store, std::ostream& out, std::ostream& err) {
    switch (options.command) {
        case Command::Export: return Export(store, options, out, err);
        case Command::Import: return Import(store, options.file, err);
        case Command::Remove: return Remove(store, options.ime, out, err);
        case Command::Top: return Top(store, options, out, err);
        // Serve is listed and there is no default, so a compiler that checks switches over enums
        // can point out a new command without a case.
        case Command::Serve: break;
    }
    err << "tessaroo-scores: not an operator command\n";
    return 2;
}

}  // namespace tess::scores

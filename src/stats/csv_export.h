// CSV export of the samples in view: one header line, then one line per
// sample with its ISO 8601 UTC time and the values in SI units. The lines are
// formatted straight from the sample store into a small buffer and written out,
// so exporting millions of samples holds no copy of them. The file is written
// under a temporary name next to the target and renamed over it only when it
// is complete: a failed export leaves an existing file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stats/view_samples.h"

namespace csvexport {

// One value column of the file: its header (name and unit) and the factor that
// turns the graph's raw value into that unit.
struct Column {
    std::string header;
    double factor = 1.0;
};

// The columns of a statistics kind (0 loop statistics, 1 time service log),
// in the order of the store's value columns. The header is a file format, the
// same in every language.
std::vector<Column> ColumnsForKind(int kind);

// "2024-01-01T00:00:00Z".
std::string IsoUtc(std::int64_t utcSeconds);
// Writes IsoUtc into `out` (at least 21 bytes); returns the length.
int FormatIsoUtc(std::int64_t utcSeconds, char* out);

// A value as the shortest decimal text of at most 15 significant digits
// (locale-independent, '.' as the decimal point): the raw values came from
// decimal text, and 15 digits give those back without the binary noise of the
// unit conversion. NaN as "nan".
int FormatNumber(double value, char* out, int size);

struct Result {
    bool ok = false;
    std::uint64_t lines = 0;  // data lines written
    std::string error;        // what went wrong, with the system's reason
};

// Writes the samples in view to `path` (UTF-8 file name).
Result WriteCsv(const ViewSamples& view, const std::vector<Column>& columns,
                const std::string& path);

}  // namespace csvexport

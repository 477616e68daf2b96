// Import from the OpenMagnetics MAS data files (newline-delimited JSON): core shapes with their
// IEC 63093 dimensions and core materials with permeability and loss data. A shape becomes a core
// record of the database (effective parameters by IEC 60205, window area on the database's basis,
// permeability of the ungapped set); a material becomes a material file with its loss table at
// 100 degrees C on the program's grid.
#pragma once

#include <istream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "persist/file_system.h"

namespace zaverin {

// A data file that is not MAS as expected (bad JSON, a missing field), with the file's line.
class MasFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct MasShape {
    std::string name;    // "ETD 34/17/11", as asked for (the entry's name or an alias)
    std::string family;  // "etd", "e", "er", "t", "pq", ...
    std::map<std::string, double> dims;  // nominal dimensions, mm
};

struct SteinmetzRange {
    double minimumFrequency = 0, maximumFrequency = 0;  // Hz
    double k = 0, alpha = 0, beta = 0, ct0 = 1, ct1 = 0, ct2 = 0;
};

struct MasMaterial {
    std::string name;                                            // "N87"
    std::string manufacturer;                                    // "TDK"
    std::vector<std::pair<double, double>> initialPermeability;  // (degrees C, mu), ascending
    std::vector<std::pair<double, double>> saturation;           // (degrees C, T), ascending
    std::vector<SteinmetzRange> steinmetz;                       // ascending frequency ranges
};

// The shape named `name` (or carrying it as an alias); nullopt when the file has none. A
// dimension's nominal value is its "nominal", else the middle of "minimum" and "maximum", else
// the one bound given. Throws MasFormatError for a line that is not a JSON object or that holds a
// field of the wrong type, and for a line longer than `maxLine` bytes (the limit of every data
// file), which is refused before it is held whole.
std::optional<MasShape> FindMasShape(std::istream& ndjson, const std::string& name,
                                     std::size_t maxLine = kMaxFileSize);
std::optional<MasMaterial> FindMasMaterial(std::istream& ndjson, const std::string& name,
                                           std::size_t maxLine = kMaxFileSize);

// Effective parameters of a core set by IEC 60205: core factors C1 = sum(l/A), C2 = sum(l/A^2),
// le = C1^2/C2, Ae = C1/C2, Ve = Ae*le.
struct EffectiveParameters {
    double C1 = 0, C2 = 0, le = 0, Ae = 0, Ve = 0;
};

// For the families whose path the importer models: "e" (rectangular centre leg), "etd" and "er"
// (round centre leg, outer legs with arc-shaped inner faces), "pq" and "eq" (round centre leg,
// outer legs bounded by the window's circle and cut flat where it opens G wide onto the sides),
// "efd" (flat rectangular centre leg F x F2), "u" (a loop through two legs and two yokes), "t"
// (ring). nullopt otherwise (RM and PM among them: their outer legs' outline is not modelled).
std::optional<EffectiveParameters> EffectiveParametersOf(const MasShape& shape);

// A ring of outer diameter A, inner diameter B and height C (mm).
EffectiveParameters RingParameters(double A, double B, double C);

// The geometric winding window of the set, mm^2: for two-part cores one window of the mated
// pair, (E - F)/2 * 2D (window span E, centre leg F, window height D of one half), for U pairs
// E * 2D; for rings the hole, pi*B^2/4. nullopt for a family without these dimensions.
std::optional<double> GeometricWindow(const MasShape& shape);

// The share of the geometric window the database gives as `An`: the factors of the add command's
// dimension formulas, 0.8 for two-part cores and 0.7 for rings.
double WindowFactor(const MasShape& shape);

// The residual gap of an ungapped two-part set, mm, in series with the magnetic path: the MAS
// data set's residual gap of 5 um in every column, crossed in the centre and in the outer legs.
inline constexpr double kResidualGapMm = 0.010;

double InitialPermeabilityAt(const MasMaterial& m, double celsius);
double SaturationAt(const MasMaterial& m, double celsius);

// Specific loss, kW/m^3 (= mW/cm^3), at f kHz and B T (peak) and `celsius`, from the material's
// Steinmetz range that holds f (a border frequency in the range it ends; the last range beyond
// the data, the first below them).
double SteinmetzLoss(const MasMaterial& m, double fKHz, double BT, double celsius);

// The core as a database record: name (shape prefix, size, material), Ae and An "%.2f", le
// "%.1f", mu the integer part of the ungapped set's permeability.
struct ImportedCore {
    std::string name, Ae, An, le, mu;
    int shape = 0;  // the program's shape index of the name
};

// Whether the dimensions make a real core of the shape's family: every dimension the family's
// formulas use a positive finite number, and the window closed by the legs (for the E family the
// overall width A above the window span E above the centre leg F, the height B of a half above
// the window height D; for rings the outer diameter A above the inner B). True for the families
// the importer does not model.
bool GivesRealCore(const MasShape& shape);

// `materialName` is the material as the program names it ("N87 Epcos"). nullopt when the family
// is not modelled, the material has no initial permeability, or the dimensions give no core (no
// real core by GivesRealCore, or a value that would not be a positive number).
std::optional<ImportedCore> ImportCore(const MasShape& shape, const MasMaterial& material,
                                       const std::string& materialName);

// Why an imported core cannot be added to the database text `text` (by default to any database),
// by the rules of the window's add: a name that cannot be stored (CoreNameProblem: brackets,
// control characters, characters without a Windows-1251 form), a name no shape lists, a record
// that would not read back its own values or one of a name the database holds already
// (NewCoreProblem). A message on one line, or nullopt.
std::optional<std::string> ImportedCoreProblem(const ImportedCore& core,
                                               std::string_view text = {});

// Adds the imported core to the core database of the folder as `import-mas --write` does: the
// rules above, then the record appended to the database as it is on disk, under the working
// folder's lock (AddCoreRecord; a missing database is not created). Returns why nothing was
// written, or nullopt; throws FileError when the lock cannot be had or the file cannot be read
// or written, with the file unchanged.
std::optional<std::string> AddImportedCore(FileSystem& fs, const ImportedCore& core);

// The program's loss-table grid.
inline const std::vector<int> kImportFluxGrid = {50, 100, 150, 200, 250, 300};                // mT
inline const std::vector<int> kImportFrequencyGrid = {25, 50, 100, 150, 200, 300, 400, 500};  // kHz

// Why a material gives no material file.
enum class MaterialRefusal {
    NoLossData,              // no Steinmetz range
    LossNotPositive,         // a loss of the table that is not a positive number
    SaturationNotNumber,     // the saturation at 100 degrees C is no number
    PermeabilityOutOfRange,  // the initial permeability at 25 degrees C is not from 1 to 1e9
};

// The material file (UTF-8, CR LF): loss table at 100 degrees C over the frequencies of the grid
// that the material's data cover, Bmax the saturation at 100 degrees C, Bmmax 0.8 of it rounded
// down to 0.01 T, mu the initial permeability at 25 degrees C. nullopt, with the reason in `why`
// when given, without loss data or when the data give a loss that is not a positive number, a
// saturation that is not a number or a permeability outside 1 to 1e9.
std::optional<std::string> ImportMaterialText(const MasMaterial& material,
                                              MaterialRefusal* why = nullptr);

// The name the program gives a MAS material: the name of the catalogue entry that begins with
// the MAS name and a space, if any (so "N87" is "N87 Epcos"), else the MAS name, a space and the
// maker's name.
std::string ProgramMaterialName(const MasMaterial& material,
                                const std::vector<std::string>& catalogue);

}  // namespace zaverin

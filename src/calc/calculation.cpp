#include "calc/calculation.h"

#include <cmath>
#include <numbers>

#include "calc/core_loss.h"
#include "calc/design_fields.h"
#include "calc/format.h"
#include "calc/gap.h"
#include "calc/messages.h"
#include "calc/number.h"
#include "calc/wire.h"

namespace zaverin {

namespace {

constexpr double kOneOverTwoPi = std::numbers::inv_pi / 2;
constexpr double kMainsToDirect = 1.341;
// The ratio Lm/Lr settles within this many steps for any finite design; the bound only keeps
// degenerate ones from running on.
constexpr int kMaxRatioSteps = 10000;

void ClearResults(DesignResults& out) {
    for (const ResultField& field : kResultFields) (out.*field.text).clear();
}

void SetFixed(std::string& text, double value, int precision) {
    text.clear();
    AppendFixed(text, value, precision);
}

void SetInductance(std::string& text, std::string& unit, double microhenries) {
    InductanceText formatted = FormatInductance(microhenries);
    text = std::move(formatted.value);
    unit = std::move(formatted.unit);
}

void Warn(CalcPort& port, std::string_view text) {
    port.ShowMessage(std::string(kWarningCaption), std::string(text));
}

// One winding's wire: the desired diameter's text is brought to a standard one (with its message
// when it changes), then the strands are chosen for the current.
StrandChoice ChooseWire(std::string& desired, bool yesD, const StrandNeed& need,
                        const WireTable& wires, CalcPort& port) {
    WireChoiceResult chosen = WireChoice(desired, wires);
    desired = std::move(chosen.text);
    if (!chosen.message.empty()) Warn(port, chosen.message);
    return StrandSelect(wires, yesD, chosen.index, need);
}

// The diameter over the insulation of the table's wire of that bare diameter (0 for none).
double OuterDiameter(const WireTable& wires, double d) {
    for (int k = 0; k < wires.wireCount; ++k) {
        if (std::abs(wires.d[static_cast<std::size_t>(k)] - d) < 1e-9)
            return wires.diz[static_cast<std::size_t>(k)];
    }
    return 0;
}

}  // namespace

CalcOutcome RunCalculation(DesignInputs& in, DesignResults& out, double k1, double k2,
                           const MaterialData& material, const WireTable& wires, CalcPort& port) {
    // The texts become numbers, commas turned into points in the fields themselves.
    const double Ae = ToNumber(in.Ae);
    const double An = ToNumber(in.An);
    const double le = ToNumber(in.le);
    const double Ve = ToNumber(in.Ve);
    const double mu = ToInteger(in.mu);
    double zazor = ToNumber(in.zazor);
    const double Bm = ToNumber(in.Bm);
    const double Fr = ToNumber(in.Fr);
    double kL = ToNumber(in.kL);
    double ki = ToNumber(in.ki);
    double dtime = ToNumber(in.dtime);
    const double Rds = ToNumber(in.Rds);
    double Unas = ToNumber(in.Unas);
    const double ko = ToNumber(in.ko);
    const double j = ToNumber(in.j);
    double Umin = ToNumber(in.Umin);
    double Unom = ToNumber(in.Unom);  // no designed result depends on it; the check uses it
    double Umax = ToNumber(in.Umax);
    const double U2_1 = ToNumber(in.U2_1);
    const double I2_1 = ToNumber(in.I2_1);
    const double Ud = ToNumber(in.Ud);

    ClearResults(out);
    out.numbers = DesignNumbers{};

    double ksec = 1;
    const double delta = 2.0871 / std::sqrt(Fr);
    const double Askin = delta * delta * std::numbers::pi;

    // Drive timing: one of duty cycle and dead time is given, the other derived.
    if (in.dtyes == 1) {
        ki = 0.5 - Fr * dtime / 1000;
        SetFixed(in.ki, ki, 3);
    } else {
        dtime = (0.5 - ki) * 1000 / Fr;
        SetFixed(in.dtime, dtime, 3);
    }

    if (in.setevoe == 1) {
        Umin *= kMainsToDirect;
        Unom *= kMainsToDirect;
        Umax *= kMainsToDirect;
    }

    // Output side: a two-polarity rectifier carries twice the current, a bridge two diode drops.
    double I2 = I2_1;
    if (in.vypr1 == 1) I2 *= 2;
    const double Pload = I2 * U2_1;
    double U2 = U2_1 + Ud;
    if (in.vypr1 == 2) U2 += Ud;

    const bool dropFromRds = in.rds == 1;
    const double Itr = I2 * U2 * 8 / Umax / std::numbers::pi;
    if (dropFromRds) Unas = Itr * Rds;
    const double U1min = Umin * 0.5 - Unas;
    const double U1max = Umax * 0.5 - Unas;
    if (dropFromRds) {
        SetFixed(in.Unas, Unas, 3);
        if (Umin * 0.05 < Unas) {
            port.PushBeforeStop();
            Warn(port, kDropTooLargeMessage);
            return CalcOutcome::StoppedByDrop;
        }
    }

    const bool alMode = in.yes_al != 0;
    GapCore core;
    core.Ae = Ae;
    core.le = le;
    core.materialMu = material.materialMu;
    core.gap0 = EquivalentGap(le, mu, material.materialMu);
    core.k1 = k1;
    core.k2 = k2;

    // The resonant circuit from the gain needed at minimum supply, the turns from Lm and from the
    // flux density; a core that cannot take the flux gets the required gap or AL and a new pass.
    double AL = 0, Rl = 0, n = 0, Mmax = 0, Q = 0, fnMin = 0, Fmin = 0, Rac = 0;
    double Cr = 0, Lr = 0, Lm = 0, LmLr = 0, N1 = 0;
    for (int corrections = 0;; ++corrections) {
        const CoreALResult coreAL = CoreAL(core, zazor, alMode);
        AL = coreAL.AL;

        Rl = U2 / I2;
        n = U1max / U2;
        Mmax = n * U2 / U1min;
        const double t = 1 + kL * (1 - 1 / (Mmax * Mmax));
        Q = std::sqrt(t / (Mmax * Mmax - 1)) / kL;
        fnMin = 1 / std::sqrt(t);
        Fmin = fnMin * Fr;
        Rac = n * (8 * n) * Rl / std::numbers::pi / std::numbers::pi;
        Cr = (kOneOverTwoPi / Fr) / Q / Rac * 1000000;
        Lr = Rac * Q * 0.5 / std::numbers::pi / Fr * 1000;
        Lm = Lr * kL;
        LmLr = Lr + Lm;

        N1 = std::trunc(std::sqrt(Lm / AL));
        const double Nflux = std::ceil(U1min * ki / Bm / Ae / Fmin * 500);
        const double ALreq = Lm / (Nflux * Nflux);

        const bool mayCorrect = corrections < kMaxGapCorrections;
        if (alMode) {
            const double ALmax = std::trunc(ALreq * 1000);
            SetFixed(out.zazor_req, ALmax, 0);
            if (ALmax < zazor && mayCorrect) {
                in.zazor = out.zazor_req;
                zazor = ALmax;
                Warn(port, kAlTooLargeMessage);
                continue;
            }
        } else {
            const double gapReq = RequiredGap(core, ALreq, coreAL.Ffr).gap;
            SetFixed(out.zazor_req, gapReq + 0.0005, 3);
            if (gapReq > zazor && mayCorrect) {
                in.zazor = out.zazor_req;
                zazor = Atof(in.zazor);
                Warn(port, kGapTooSmallMessage);
                continue;
            }
        }
        break;
    }

    SetFixed(out.N1, N1, 0);
    SetFixed(out.AL, AL * 1000, 1);
    SetFixed(out.Pload, Pload, 1);

    // Whole turns fix Lm; the ratio Lm/Lr then settles on the pair that this Lm admits.
    double N2 = std::trunc(N1 / n);
    if (N2 == 0) N2 = 1;
    Lm = N1 * AL * N1;
    n = N1 / N2;
    Mmax = U2 * n / U1min;
    Rac = n * (8 * n) * Rl / std::numbers::pi / std::numbers::pi;

    const double a = Mmax * Mmax - 1;
    const double b = 1 - 1 / Mmax / Mmax;
    const double c = kOneOverTwoPi / Fr;
    double kLlast = kL;
    for (int step = 0; step < kMaxRatioSteps; ++step) {
        kLlast = kL;
        const double t = 1 + b * kL;
        Q = std::sqrt(t / a) / kL;
        fnMin = 1 / std::sqrt(t);
        Fmin = fnMin * Fr;
        Cr = c / Q / Rac * 1000000;
        Lr = Q * Rac * 0.5 / std::numbers::pi / Fr * 1000;
        LmLr = Lm + Lr;
        kL = Lm / Lr;
        // Written so that a ratio that is not a number ends the iteration.
        if (!(std::abs(kLlast - kL) > 0.0001)) break;
    }

    SetFixed(out.kLres, kL, 3);
    SetFixed(out.Cr, Cr, 3);
    SetFixed(out.Fmin, Fmin, 2);
    SetFixed(out.Qmax, Q, 3);
    SetFixed(out.dskin, 2 * delta, 3);

    out.plot.kLlast = kLlast;
    out.plot.Qmax = Q;
    out.plot.fnMin = fnMin;
    out.plot.fnMinFinal = 1 / std::sqrt((1 - 1 / Mmax / Mmax) * kL + 1);
    out.plot.Mmin = U2 * n / U1max;
    out.plot.Fr = Fr;

    // Flux density at minimum supply and minimum frequency, and the core loss there.
    const double Bcalc = U1min * ki / N1 / Ae / Fmin * 500;
    SetFixed(out.Bcalc, Bcalc, 3);
    const CoreLossResult loss = CoreLoss(material, Fmin, Bcalc, Ve);
    if (loss.valid) SetFixed(out.Pcore, loss.Pcore, 3);
    const double Bfr = U1max * ki / N1 / Ae / Fr * 500;

    const double Im = U2 * n / Lm / Fr * 0.25 * 1000;
    const double Ip = I2 * std::numbers::pi * 0.5 / n;
    const double Iprim = std::sqrt((Im * Im + Ip * Ip) * 0.5);

    const bool yesD = in.yes_d != 0;
    const StrandChoice primary = ChooseWire(in.d11, yesD, {Iprim, j, delta, Askin}, wires, port);
    out.wire1 = WireText(primary);
    const double Acu1 = N1 * primary.area * primary.strands;

    double Isec = I2 * std::numbers::pi * 0.5;
    if (in.vypr1 == 0) {
        out.N2.clear();
        AppendFixed(out.N2, N2, 0);
        out.N2 += '+';
        AppendFixed(out.N2, N2, 0);
        ksec = std::sqrt(2.0);
        Isec = Isec * 0.5;
    } else if (in.vypr1 == 1 || in.vypr1 == 2) {
        SetFixed(out.N2, N2, 0);
        Isec = Isec / std::sqrt(2.0);
    }

    const StrandChoice secondary = ChooseWire(in.d21, yesD, {Isec, j, delta, Askin}, wires, port);
    out.wire2 = WireText(secondary);
    double Acu2 = secondary.area * N2 * secondary.strands;
    if (in.vypr1 < 2) Acu2 *= 2;  // two secondary halves

    // Without a wire table there is no copper to count.
    if (primary.found && secondary.found) SetFixed(out.kfill, (Acu2 + Acu1) / An, 3);

    const double Pgab =
        (2 * std::numbers::pi / std::sqrt(2.0)) * Bfr * Ae * Fmin * An * ko * j / 1000 / (ksec + 1);
    SetFixed(out.Pgab, Pgab, 1);

    SetInductance(out.Lr, out.Lr_unit, Lr);
    SetInductance(out.Lm, out.Lm_unit, Lm);
    SetInductance(out.LmLr, out.LmLr_unit, LmLr);

    DesignNumbers& numbers = out.numbers;
    numbers.vypr1 = in.vypr1;
    numbers.Umin = Umin;
    numbers.Unom = Unom;
    numbers.Umax = Umax;
    numbers.Unas = Unas;
    numbers.U2_1 = U2_1;
    numbers.I2_1 = I2_1;
    numbers.Ud = Ud;
    numbers.Fr = Fr;
    numbers.dtime = dtime;
    numbers.nTarget = U1max / U2;
    numbers.N1 = N1;
    numbers.N2 = N2;
    numbers.Lm = Lm;
    numbers.Lr = Lr;
    numbers.Cr = Cr;
    numbers.Ae = Ae;
    numbers.Ve = Ve;
    numbers.Bm = Bm;
    numbers.ko = ko;
    if (primary.found && secondary.found) numbers.kfill = (Acu2 + Acu1) / An;
    numbers.Iprim = Iprim;
    numbers.skinDiameter = 2 * delta;
    if (primary.found) numbers.strand1 = NumberOf(primary.diameterText);
    if (secondary.found) numbers.strand2 = NumberOf(secondary.diameterText);
    if (primary.found) numbers.strands1 = primary.strands;
    if (secondary.found) numbers.strands2 = secondary.strands;
    numbers.outer1 = OuterDiameter(wires, numbers.strand1);
    numbers.outer2 = OuterDiameter(wires, numbers.strand2);
    numbers.dropFromRds = dropFromRds;
    numbers.Rds = Rds;
    numbers.core = core;
    numbers.AL = AL;
    numbers.computed = true;
    return CalcOutcome::Completed;
}

}  // namespace zaverin

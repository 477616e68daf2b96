#include "analysis/spice_netlist.h"

#include <charconv>
#include <cmath>

#include "analysis/gain_at_load.h"
#include "analysis/operating_frequency.h"

namespace zaverin::analysis {

namespace {

constexpr double kMicro = 1e-6, kNano = 1e-9, kKilo = 1e3, kPico = 1e-12;
// The transistors' body diodes: nearly ideal, a knee of a few millivolts.
constexpr double kIdealIs = 1e-6, kIdealN = 0.05;
// The rectifier diodes: an ordinary exponential knee (emission coefficient 1), far less stiff for
// the simulator; their own forward voltage at the expected current is taken off the series
// source, so that the drop stays near Ud over the conduction (within tens of millivolts).
constexpr double kRectIs = 1e-6, kRectN = 1, kThermalVoltage = 0.025865;

// A number in the "C" locale with ten significant digits.
std::string G(double v) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 10);
    return std::string(buffer, r.ptr);
}

class Writer {
  public:
    Writer& operator<<(const std::string& s) {
        text_ += s;
        return *this;
    }
    Writer& operator<<(const char* s) {
        text_ += s;
        return *this;
    }
    Writer& operator<<(double v) {
        finite_ = finite_ && std::isfinite(v);
        text_ += G(v);
        return *this;
    }
    std::string& text() { return text_; }
    // Whether every number written was finite (ngspice reads no "inf" or "nan").
    bool finite() const { return finite_; }

  private:
    std::string text_;
    bool finite_ = true;
};

}  // namespace

Netlist WriteSpiceNetlist(const SiDesign& d, const NetlistRequest& rq, NetlistProblem* problem) {
    Netlist out;
    auto fail = [&](NetlistProblem p) {
        if (problem) *problem = p;
        return out;
    };
    if (problem) *problem = NetlistProblem::None;
    // (No finished calculation to describe.)
    if (!d.computed || !(d.Lr_H > 0 && d.Cr_F > 0 && d.Lm_H > 0 && d.N1 > 0 && d.N2 > 0) ||
        !(rq.load > 0)) {
        return fail(NetlistProblem::NotComputed);
    }
    // Every number the netlist is written from must be one (the calculation leaves NaN where
    // an input did not read as a number): ngspice reads no "nan".
    if (!d.circuitFinite) return fail(NetlistProblem::NotComputed);
    for (double v : {rq.load, rq.f_kHz, rq.cossPf}) {
        if (!std::isfinite(v)) return fail(NetlistProblem::NotComputed);
    }
    // The load resistance needs an output voltage and current; a capacitance is not negative.
    if (!(d.U2_1 > 0 && d.I2_1 > 0)) return fail(NetlistProblem::Unsuitable);
    if (!(rq.cossPf >= 0)) return fail(NetlistProblem::Unsuitable);
    const double U = SupplyVoltage(d, rq.supply);
    const Tank tank = DesignTank(d, U);
    // (No supply left after the drop.)
    if (!(tank.U1 > 0)) return fail(NetlistProblem::NotComputed);
    double f = rq.f_kHz * kKilo;
    if (!(f > 0)) {
        const FrequencySolution s =
            FindOperatingFrequency(tank, RectifiedCurrent(d, rq.load), d.Fr_Hz);
        if (!s.reached) return fail(NetlistProblem::Unreachable);
        f = s.f;
    }
    const double drop = RectifierDrop(d);
    const double Req = LoadResistance(d, rq.load);
    // At the operating point the exact load solution holds the output at its rated voltage.
    const LoadSolution ls = SolveAtLoad(tank, drop, Req, f);
    if (!ls.ok) return fail(NetlistProblem::NoSolution);

    const double T = 1 / f;
    const double dead = d.dtime_s;
    // The gate edges: 10 ns, shorter above 1 MHz so that a period holds them.
    const double edge = std::min(10 * kNano, T / 100);
    // Each transistor conducts for half a period less the dead time; without that there is no
    // drive (and the .meas instants after the dead time would fall outside the run).
    if (!(dead >= 0 && 0.5 * T - dead - edge > 0)) return fail(NetlistProblem::Unsuitable);
    const double coss = rq.cossPf * kPico;
    const double n = tank.n;
    const double Rrail = d.U2_1 / (rq.load * d.I2_1);  // each output's load
    const double Vout = ls.Vout;
    // The output capacitor keeps the ripple near a thousandth of the output over a period.
    const double Cout = RectifiedCurrent(d, rq.load) * T / (0.001 * std::max(d.U2_1, 1e-3));
    const TankState x0 = ls.state.x0;
    const double tStop = rq.cycles * T;
    const double tFrom = (rq.cycles - rq.measuredCycles) * T;
    const double tHiOn = (rq.cycles - 1) * T + dead;
    const double tLoOn = (rq.cycles - 1) * T + 0.5 * T + dead;
    const char* supplyName = SupplyKey(rq.supply);

    Writer w;
    w << "* Zaverin: LLC half-bridge, " << supplyName << " supply " << U << " V, load "
      << rq.load * 100 << " %, " << f / kKilo << " kHz\n";
    w << "* N1 = " << d.N1 << ", N2 = " << d.N2 << ", Lm = " << d.Lm_H / kMicro
      << " uH, Lr = " << d.Lr_H / kMicro << " uH, Cr = " << d.Cr_F / kNano << " nF, dead time "
      << dead / kMicro << " us, Coss " << rq.cossPf << " pF\n";
    w << "* Initial conditions: the exact periodic steady state at the low-side turn-off.\n";
    w << "Vbus bus 0 DC " << U << "\n";
    w << "* Transistors: a gate-controlled resistance with the on-state drop Unas in series,\n";
    w << "* Coss and a body diode each (the diode clamps to the rail the channel conducts to).\n";
    w << "Vdh bus hs DC " << d.Unas << "\n";
    // The resistance falls from 100 Mohm to 10 mohm evenly in its logarithm over the gate edge:
    // a transistor that turns on into a charged Coss (hard switching) then discharges it over
    // nanoseconds rather than in the last femtoseconds of the edge, which stopped ngspice with
    // "Timestep too small".
    w << "R1 hs sw r={10m*exp(23*(1-v(gh)))}\n";
    w << "Vdl ls 0 DC " << d.Unas << "\n";
    w << "R2 sw ls r={10m*exp(23*(1-v(gl)))}\n";
    w << "C1 bus sw " << coss << " IC=" << U - d.Unas << "\n";
    w << "C2 sw 0 " << coss << " IC=" << d.Unas << "\n";
    w << "D1 sw hs DIDEAL\n";
    w << "D2 ls sw DIDEAL\n";
    w << "Vgh gh 0 PULSE(0 1 " << dead << " " << edge << " " << edge << " " << 0.5 * T - dead - edge
      << " " << T << ")\n";
    w << "Vgl gl 0 PULSE(0 1 " << 0.5 * T + dead << " " << edge << " " << edge << " "
      << 0.5 * T - dead - edge << " " << T << ")\n";
    w << "* Resonant tank; Cr also blocks half the supply.\n";
    w << "Vilr sw t1 DC 0\n";
    w << "Lr t1 t2 " << d.Lr_H << " IC=" << x0.iLr << "\n";
    w << "Cr t2 p " << d.Cr_F << " IC=" << 0.5 * U + x0.vCr << "\n";
    w << "Lm p 0 " << d.Lm_H << " IC=" << x0.iLm << "\n";
    w << "* Ideal transformer, N1:N2 = " << n << ": each secondary winding follows the primary\n";
    w << "* voltage, and its current is reflected into the primary.\n";
    auto winding = [&](const std::string& name, const std::string& dot, const std::string& other) {
        w << "E" << name << " x" << name << " " << other << " p 0 " << 1 / n << "\n";
        w << "V" << name << " x" << name << " " << dot << " DC 0\n";
        w << "F" << name << " p 0 V" << name << " " << 1 / n << "\n";
    };
    // Rectifier diodes in series with the constant drop Ud each, less the diode's own forward
    // voltage at the output current (the average current of a diode while it conducts).
    const double Iconducting = std::max(Vout / Rrail, 1e-6);
    const double ownDrop = kRectN * kThermalVoltage * std::log(Iconducting / kRectIs);
    int diodes = 0;
    auto diode = [&](const std::string& anode, const std::string& cathode) {
        ++diodes;
        const std::string mid = "dd" + std::to_string(diodes);
        w << "Vd" << diodes << " " << anode << " " << mid << " DC " << d.Ud - ownDrop << "\n";
        w << "D" << diodes + 10 << " " << mid << " " << cathode << " DRECT\n";
    };
    auto output = [&](const std::string& rect, const std::string& node, const std::string& sense,
                      double v) {
        w << "V" << sense << " " << rect << " " << node << " DC 0\n";
        w << "Cout" << sense << " " << node << " 0 " << Cout << " IC=" << v << "\n";
        w << "Rload" << sense << " " << node << " 0 " << Rrail << "\n";
    };
    if (d.vypr1 == 0) {
        winding("sa", "sa", "0");  // the centre tap is the outputs' return
        winding("sb", "0", "sb");
        diode("sa", "rect");
        diode("sb", "rect");
        output("rect", "out", "io", Vout);
    } else if (d.vypr1 == 1) {
        winding("sa", "sa", "0");  // the centre tap is the outputs' return
        winding("sb", "0", "sb");
        diode("sa", "rect");
        diode("sb", "rect");
        diode("rectn", "sa");
        diode("rectn", "sb");
        output("rect", "out", "io", Vout);
        // The negative output: the sense source carries the current out of the load.
        w << "Vion outn rectn DC 0\n";
        w << "Coutn outn 0 " << Cout << " IC=" << -Vout << "\n";
        w << "Rloadn outn 0 " << Rrail << "\n";
    } else {
        winding("sa", "s1", "s2");
        diode("s1", "rect");
        diode("s2", "rect");
        diode("0", "s1");
        diode("0", "s2");
        // While no diode conducts the winding floats: a high resistance to ground holds it.
        w << "Rfloat1 s1 0 1e6\nRfloat2 s2 0 1e6\n";
        output("rect", "out", "io", Vout);
    }
    // 10 mohm in the body diodes, as in the channel beside them: with less, ngspice stopped
    // where a rail sits at 0 V (Unas = 0) or the load is very light.
    w << ".model DIDEAL D(IS=" << kIdealIs << " N=" << kIdealN << " RS=10m)\n";
    // A bridge's four diodes in series pairs need a little series resistance for ngspice to
    // step through their turn-off (1 mohm: millivolts at the output current).
    w << ".model DRECT D(IS=" << kRectIs << " N=" << kRectN << (d.vypr1 == 2 ? " RS=1m" : "")
      << ")\n";
    // Gear integration: the trapezoidal rule lets the primary voltage ring from step to step while
    // the rectifier is off, the rectifier diodes then chatter and ngspice stops.
    w << ".options reltol=1e-4 abstol=1e-9 vntol=1e-6 method=gear\n";
    // The run goes a little past the last measured period: a gate edge at the very end of the
    // run can stop ngspice with "Timestep too small".
    w << ".tran " << T / 200 << " " << tStop + T / 50 << " 0 " << T / 400 << " uic\n";
    w << ".meas tran iout AVG I(Vio) FROM=" << tFrom << " TO=" << tStop << "\n";
    w << ".meas tran vout AVG V(out) FROM=" << tFrom << " TO=" << tStop << "\n";
    if (d.vypr1 == 1) {
        w << ".meas tran ioutn AVG I(Vion) FROM=" << tFrom << " TO=" << tStop << "\n";
        w << ".meas tran voutn AVG V(outn) FROM=" << tFrom << " TO=" << tStop << "\n";
    }
    w << ".meas tran ilr_rms RMS I(Vilr) FROM=" << tFrom << " TO=" << tStop << "\n";
    w << ".meas tran vsw_hi_on FIND V(sw) AT=" << tHiOn << "\n";
    w << ".meas tran vsw_lo_on FIND V(sw) AT=" << tLoOn << "\n";
    w << ".end\n";
    // Numbers out of the range of a double on the way (an output current of 1e300 A, a period
    // of 1e-310 s) make one of them infinite: such a design gives no netlist.
    if (!w.finite()) return fail(NetlistProblem::NotComputed);

    out.ok = true;
    out.text = std::move(w.text());
    out.f_Hz = f;
    out.U = U;
    out.Vout = Vout;
    out.R = Rrail;
    return out;
}

}  // namespace zaverin::analysis

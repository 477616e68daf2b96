# The seeded random designs whose outputs scripts/golden-outputs.sh records: one line per design,
# its fields separated by tabs:
#
#   ID  SETS  CHECK_OPTIONS  SPICE_OPTIONS  PLOT_OPTIONS
#
# SETS are the design-file keys to set, KEY=VALUE items separated by "|"; the options are words
# separated by spaces; "-" stands for none. d0000 is the shipped design (the initial values, no
# key set, every option at its default); d0001 to d<COUNT> are drawn.
#
# Input (UTF-8, as `iconv -f CP1251` gives it): the lines of data/BaseCores.txt, then those of
# data/Materials.txt, each file's first line preceded by a line "@cores" or "@materials".
#
# The numbers come from the minimal standard generator (Park and Miller, multiplier 48271), whose
# products stay below 2^47 and are therefore exact in the double arithmetic of every awk; each
# design uses a fixed number of draws, so that a design's draws do not depend on what the designs
# before it used. Every number is printed with "%.4g".

BEGIN {
    if (COUNT == "") COUNT = 1000
    M = 2147483647
    state = 20240601
    DRAWS = 64
}

{ sub(/\r$/, "") }
/^@cores$/ { section = "cores"; next }
/^@materials$/ { section = "materials"; next }
section == "cores" && /^\[.*\]$/ {
    core[++cores] = substr($0, 2, length($0) - 2)
    next
}
section == "cores" && /^Ae *=/ {
    value = $0
    sub(/^Ae *= */, "", value)
    coreAe[cores] = value + 0
    next
}
section == "materials" && /^Mat[0-9]+ *=/ {
    value = $0
    sub(/^Mat[0-9]+ *= */, "", value)
    material[++materials] = value
    next
}

function next_draw() {
    state = (state * 48271) % M
    return (state - 1) / (M - 1)
}

# The design's k-th draw, uniform in [0, 1).
function u() {
    if (used >= DRAWS) {
        print "designs.awk: a design uses more than " DRAWS " draws" > "/dev/stderr"
        exit 1
    }
    return draw[++used]
}

function uniform(lo, hi) { return lo + (hi - lo) * u() }
function log_uniform(lo, hi) { return lo * exp(u() * log(hi / lo)) }
function pick(n) { return 1 + int(u() * n) }
function chance(p) { return u() < p }

function number(v,    s) {
    s = sprintf("%.4g", v)
    if (comma) sub(/\./, ",", s)
    return s
}

function set(key, value) {
    keys[++nkeys] = key
    values[key] = value
}

function own_material(name,    k, m) {
    for (k = 1; k <= materials; k++) {
        m = material[k]
        if (length(name) > length(m) && substr(name, length(name) - length(m) + 1) == m) return m
    }
    return material[1]
}

function joined(    k, s) {
    s = ""
    for (k = 1; k <= nkeys; k++) s = s (k > 1 ? "|" : "") keys[k] "=" values[keys[k]]
    return s
}

function design(id,    k, c, Fr, Ae, P, U2, Umin, Umax, Unom, mains, bad, key, list, count, loads, opts,
                spice, plot, coss) {
    for (k = 1; k <= DRAWS; k++) draw[k] = next_draw()
    used = 0
    nkeys = 0
    split("", values)
    comma = chance(0.1)

    # The core and its material: mostly the core's own, sometimes another of the list.
    c = pick(cores)
    set("core", core[c])
    set("mater", chance(0.75) ? own_material(core[c]) : material[pick(materials)])

    # A power that suits the core more or less: about 2 W per mm^2 of Ae at 100 kHz, from a
    # fifth to five times that.
    Fr = log_uniform(20, 500)
    Ae = coreAe[c] > 0 ? coreAe[c] : 100
    P = 2 * Ae * sqrt(Fr / 100) * log_uniform(0.2, 5)

    set("yes_al", chance(0.5) ? 1 : 0)
    set("zazor", number(values["yes_al"] == 1 ? log_uniform(40, 3000) : log_uniform(0.02, 3)))
    set("Bm", number(uniform(0.05, 0.35)))
    set("Fr", number(Fr))
    set("kL", number(log_uniform(1.5, 15)))
    set("dtyes", chance(0.5) ? 1 : 0)
    set("ki", number(uniform(0.3, 0.5)))
    set("dtime", number(log_uniform(0.05, 2)))
    set("rds", chance(0.5) ? 1 : 0)
    set("Rds", number(log_uniform(0.01, 3)))
    set("Unas", number(uniform(0.1, 3)))
    set("ko", number(uniform(0.15, 0.45)))
    set("j", number(uniform(2, 12)))

    # A DC supply of 20 to 800 V, or mains of 85 to 265 V.
    mains = chance(0.25)
    if (mains) {
        Umin = uniform(85, 240)
        Umax = Umin * (1 + 0.3 * u())
        if (Umax > 265) Umax = 265
    } else {
        Umin = log_uniform(20, 600)
        Umax = Umin * (1 + 0.6 * u())
        if (Umax > 800) Umax = 800
    }
    Unom = Umin + (Umax - Umin) * u()
    set("setevoe", mains ? 1 : 0)
    set("Umin", number(Umin))
    set("Unom", number(Unom))
    set("Umax", number(Umax))

    U2 = log_uniform(3, 400)
    set("U2_1", number(U2))
    set("I2_1", number(P / U2))
    set("Ud", number(uniform(0.3, 1.5)))
    set("vypr1", pick(3) - 1)
    set("d11", number(log_uniform(0.1, 2)))
    set("d21", number(log_uniform(0.1, 2)))
    set("yes_d", chance(0.3) ? 1 : 0)

    # Now and then an input no design has: a number that is none, zero, negative or too large,
    # a supply range upside down, a core or a material that is not in the data.
    bad = u()
    if (bad < 0.04) {
        split("Bm Fr kL ki dtime Rds Unas ko j Umin Unom Umax U2_1 I2_1 Ud d11 d21 zazor", list, " ")
        key = list[pick(18)]
        split("0|-5|abc||1e308|nan|0,0,1", list, "|")
        values[key] = list[pick(7)]
    } else if (bad < 0.05) {
        k = values["Umin"]
        values["Umin"] = values["Umax"]
        values["Umax"] = k
    } else if (bad < 0.06) {
        values["core"] = "XX 99/99/99 Unknown"
    } else if (bad < 0.07) {
        values["mater"] = "Unobtainium"
    }

    # The check's options: the transistors' output capacitance and the loads.
    coss = ""
    opts = ""
    if (chance(0.3)) {
        coss = number_point(log_uniform(20, 3000))
        opts = "--coss " coss
    }
    if (chance(0.3)) {
        loads = ""
        count = pick(4)
        for (k = 1; k <= count; k++) loads = loads (k > 1 ? "," : "") number_point(uniform(0.05, 1.5))
        opts = opts (opts == "" ? "" : " ") "--loads " loads
    }

    # One operating point of the netlist: a supply, a load, sometimes a frequency.
    split("min nom max", list, " ")
    spice = "--supply " list[pick(3)] " --load " number_point(uniform(0.1, 1.2))
    if (chance(0.3)) spice = spice " --f " number_point(Fr * log_uniform(0.5, 2))
    if (coss != "") spice = spice " --coss " coss

    plot = chance(0.1) ? sprintf("--size %dx%d", 200 + int(1000 * u()), 150 + int(750 * u())) : "-"

    printf "d%04d\t%s\t%s\t%s\t%s\n", id, joined(), opts == "" ? "-" : opts, spice, plot
}

# The command line's options take numbers with a point.
function number_point(v) { return sprintf("%.4g", v) }

END {
    if (cores == 0 || materials == 0) {
        print "designs.awk: no cores or no materials read" > "/dev/stderr"
        exit 1
    }
    printf "d0000\t-\t-\t--supply max --load 0.5\t-\n"
    for (id = 1; id <= COUNT; id++) design(id)
}

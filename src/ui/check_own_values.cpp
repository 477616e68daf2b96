// The check window's own values: the row under the table (turns, gap or AL, Lm and Lr), the turn
// pairs the findings propose (one click puts a pair into N1 and N2 and checks again), and
// "Zaverin.own", where the row's texts are kept.
#include <algorithm>

#include "calc/format.h"
#include "calc/messages.h"
#include "text/catalogue.h"
#include "ui/check_dlg.h"
#include "ui/own_values_input.h"

namespace zaverin {

bool CCheckDlg::TakeOwnValues() {
    std::string problem;
    const std::optional<analysis::OwnValues> own = ReadOwnValueTexts(ownTyped_, problem);
    if (!own) {
        MessageBox(problem, kWarningCaption);
        return false;
    }
    own_ = *own;
    return true;
}

void CCheckDlg::KeepOwnValues() {
    if (ownTyped_ == ownSaved_) return;
    WriteOwnValues(files_, kCurrentOwnValuesFile, ownTyped_);
    ownSaved_ = ownTyped_;
}

void CCheckDlg::SetOwnValueTexts(const OwnValueTexts& texts) {
    ownTyped_ = texts;
    ownSaved_ = texts;
    if (!created() || ended()) return;
    UpdateData(false);
    if (TakeOwnValues()) Recompute();
}

void CCheckDlg::FillTurnsPairs() {
    // The pairs of the findings of this check; a check with own turns that no longer proposes
    // any keeps the list of the one that did, so the next pair is still one click away.
    const bool proposed =
        std::any_of(report_.findings.begin(), report_.findings.end(),
                    [](const auto& f) { return f.code == analysis::FindingCode::TurnsRatio; });
    std::vector<analysis::TurnsPair> pairs;
    if (proposed) pairs = analysis::NearestTurnsPairs(design_, report_);
    if (pairs.empty() && !pairs_.empty()) return;
    pairs_ = std::move(pairs);
    std::vector<std::string> entries;
    for (const analysis::TurnsPair& p : pairs_) {
        entries.push_back(
            text::Fill(text::kOwnPairEntry,
                       {std::to_string(p.N1), std::to_string(p.N2), FormatFixed(p.n, 3)}));
    }
    pairsCombo_.ResetContent();
    pairsCombo_.AddStrings(std::move(entries));
}

void CCheckDlg::OnOwnPairSelected() {
    const int index = pairsCombo_.GetCurSel();
    if (index < 0 || index >= static_cast<int>(pairs_.size())) return;
    const analysis::TurnsPair pair = pairs_[static_cast<std::size_t>(index)];
    UpdateData(true);
    ownTyped_.N1 = std::to_string(pair.N1);
    ownTyped_.N2 = std::to_string(pair.N2);
    SetDlgItemText(res::kEditOwnN1, ownTyped_.N1);
    SetDlgItemText(res::kEditOwnN2, ownTyped_.N2);
    OnApply();
}

}  // namespace zaverin

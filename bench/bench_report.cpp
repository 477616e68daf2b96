// The design report of the shipped design inside one process: its document (with the check it
// runs), the HTML page, and the PDF through Qt's writer.
#include <benchmark/benchmark.h>

#include "persist/file_system.h"
#include "platform/scripted_host.h"
#include "report/html_writer.h"
#include "support/shipped_data.h"
#include "ui/check_options.h"
#include "ui/report_presenter.h"
#include "ui/zaverin_dlg.h"
#ifdef ZAVERIN_BENCH_QT
#include <QGuiApplication>

#include "platform/qt/drawing_export.h"
#include "platform/qt/report_pdf.h"
#endif

namespace {

using namespace zaverin;

ReportSubject ShippedSubject() {
    MemoryFileSystem fs = testing::ShippedData();
    platform::ScriptedHost host;
    CZaverinDlg dlg(host, fs);
    dlg.Create();
    return ReportSubjectOf(dlg, fs, DefaultCheckOptions(), "bench", "2026-12-15");
}

void BM_ReportDocument(benchmark::State& state) {
    const ReportSubject subject = ShippedSubject();
    for (auto _ : state) benchmark::DoNotOptimize(BuildDesignReport(subject));
}
BENCHMARK(BM_ReportDocument)->Unit(benchmark::kMillisecond);

void BM_ReportHtml(benchmark::State& state) {
    const ReportSubject subject = ShippedSubject();
    for (auto _ : state) benchmark::DoNotOptimize(report::WriteHtml(BuildDesignReport(subject)));
}
BENCHMARK(BM_ReportHtml)->Unit(benchmark::kMillisecond);

#ifdef ZAVERIN_BENCH_QT
void BM_ReportPdf(benchmark::State& state) {
    const platform::qt::HeadlessGui gui;
    const ReportSubject subject = ShippedSubject();
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::qt::DocumentToPdf(BuildDesignReport(subject)));
    }
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

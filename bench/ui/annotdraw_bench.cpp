// Drawing 1,000 annotations (trend lines, texts and pictures) through the
// Qt painter into an image, beside the same QPainter calls made directly:
// the lines, the texts at their ascent with their extents measured, the
// pictures with their grey made transparent once.
#include "indicators/annotation.h"
#include "ui/qtannotpainter.h"

#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

constexpr int kAnnotations = 1000;
// Key shared by both sides of the look-up: the scene adds its picture under this number and the
// painter benchmark passes the same number to each Draw call.
constexpr unsigned short kPicture = 7;
constexpr POINT kScreen{96, 96};

// Every tenth annotation a text, every fiftieth a picture, the rest lines.
struct Scene {
    // For 1,000 annotations the mix comes to 20 bitmaps, 80 texts and 900 lines.
    std::vector<std::unique_ptr<Attribute>> annotations;
    ll::QtPictureSource pictures;
    QImage picture, masked;

    Scene() : picture(16, 16, QImage::Format_RGB32) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) picture.setPixel(x, y, (x + y) % 3 ? qRgb(192, 192, 192) : qRgb(200, 0, 0));
        pictures.Add(kPicture, picture);
        masked = ll::MaskedPicture(picture);
        for (int i = 0; i < kAnnotations; ++i) {
            // Fixed multipliers spread the points over the canvas the same way on every run: i = 1
            // starts a line at (37, 53) and ends it at (97, 43).
            const int x = (i * 37) % 1200, y = (i * 53) % 850;
            // Tested before the multiples of ten, since every multiple of fifty is also one of
            // those.
            if (i % 50 == 0) {
                auto bitmap = std::make_unique<Bitmap>();
                bitmap->Point(0) = {x, y};
                bitmap->SetHotSpot({8, 8});
                annotations.push_back(std::move(bitmap));
            } else if (i % 10 == 0) {
                auto text = std::make_unique<Text>();
                text->Point(0) = {x, y};
                text->SetText("Breakout above resistance");
                annotations.push_back(std::move(text));
            } else {
                auto line = std::make_unique<TrendLine>();
                line->Point(0) = {x, y};
                line->Point(1) = {x + 60, y + (i % 7) * 5 - 15};
                annotations.push_back(std::move(line));
            }
        }
    }
};

Scene& TheScene() {
    // Built on the first call, which both benchmarks make ahead of their timed loop, so making the
    // annotations and masking the picture is not measured.
    static Scene scene;
    return scene;
}

QImage Canvas() {
    QImage image(1280, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void ThroughThePainter(benchmark::State& state) {
    Scene& scene = TheScene();
    QImage image = Canvas();
    for (auto _ : state) {
        // A new painter for each pass, here and in DirectCalls, so both timings carry the same
        // cost of starting and ending one. The image is not cleared between passes.
        QPainter p(&image);
        p.setPen(Qt::black);
        ll::QtAnnotPainter dc(&p, kScreen);
        for (auto& a : scene.annotations) a->Draw(&dc, &scene.pictures, kPicture, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * kAnnotations);
}

void DirectCalls(benchmark::State& state) {
    Scene& scene = TheScene();
    QImage image = Canvas();
    long extent = 0;
    for (auto _ : state) {
        QPainter p(&image);
        p.setPen(Qt::black);
        const QFontMetrics metrics(p.font(), &image);
        for (auto& a : scene.annotations) {
            if (auto* line = dynamic_cast<TrendLine*>(a.get())) {
                p.drawLine(QPoint(line->Point(0).x, line->Point(0).y), QPoint(line->Point(1).x, line->Point(1).y));
            } else if (auto* text = dynamic_cast<Text*>(a.get())) {
                const QString s = QString::fromLatin1(text->GetText());
                // drawText takes the baseline, so the ascent is added to make the annotation's
                // point the top of the text.
                p.drawText(QPoint(text->Point(0).x, text->Point(0).y + metrics.ascent()), s);
                // The sum exists to keep the measuring in the loop; DoNotOptimize below makes the
                // result count as used.
                extent += metrics.horizontalAdvance(s) + metrics.height();
            } else {
                const POINT at = a->Point(0);
                // The 8 repeats the hot spot set in Scene; change both together, or the two
                // benchmarks draw their pictures in different places.
                p.drawImage(QPoint(at.x - 8, at.y - 8), scene.masked);
            }
        }
    }
    benchmark::DoNotOptimize(extent);
    state.SetItemsProcessed(state.iterations() * kAnnotations);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, which picks its platform plugin while it is
    // constructed; offscreen lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::RegisterBenchmark("Annotations/through the Qt painter", ThroughThePainter)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Annotations/the same QPainter calls", DirectCalls)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

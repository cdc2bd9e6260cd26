#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>

#include "base/log.h"
#include "engine/geometry.h"
#include "engine/groups.h"
#include "figures.h"
#include "platform/desktop/render/table_view.h"
#include "server/starter_library.h"
#include "support/table/headless_table.h"
#include "table_drawing.h"

// The table as the app shows it: the real engine writes a scene once a frame, from a timer at the
// table's frame rate, and the table's item draws it in a Qt Quick window on the X display, which
// composites and presents it. Nothing else is in the window, so a frame presented without drawing
// the table is one that changed nothing.

namespace piecemeal {
namespace {

using Clock = std::chrono::steady_clock;

constexpr glm::ivec2 GRID{67, 30};
constexpr int DRAGGED_PIECES = 1500;
constexpr double CAP_MS = 1000 / Quality::MAX_FRAMERATE;
constexpr int CAP_INTERVAL_MS = 1000 / static_cast<int>(Quality::MAX_FRAMERATE);
constexpr QSize SIZES[] = {{1280, 720}, {1920, 1080}};
/// The quality that the app starts with, and one more for each step down its ladder.
constexpr int RUNGS = 7;
/// Frames of one activity: more at the quality that the app starts with, where the goals are.
constexpr int FRAMES_AT_START = 36;
constexpr int FRAMES_ON_THE_LADDER = 10;
/// Table frames drawn as the table opens, before anything is measured. The rasteriser builds its
/// programs for the first frames that need them, so these cost many times what later frames do; a
/// player meets them once, when the table opens, and not while playing.
constexpr int OPENING_FRAMES = 12;
/// Before and after each activity.
constexpr int FLOOR_FRAMES = 5;
constexpr double IDLE_SECONDS = 2;
/// The sort's glides end, and the pieces that they took from heaps land, well within this.
constexpr double LONGEST_SETTLING_SECONDS = 30;
constexpr double REST_SECONDS = 1;
constexpr float FINISHED_IMAGE_SCALE = 0.985F;
constexpr float FINISHED_IMAGE_LEVEL = 0.08F;
/// Frames drawn before a screenshot: enough for the renderer to keep what lies still, as it does
/// for a table at rest.
constexpr int SHOT_FRAMES = 8;

double Since(Clock::time_point _start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - _start).count();
}

/// An X server with a window manager, when the bench is not given a display: Xvfb on the first
/// free display number, and openbox on it. Both end with the bench.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) return;
    screen.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
                          "2048x1200x24"});
    if (!screen.waitForReadyRead(10000)) throw std::runtime_error("Xvfb did not start");
    qputenv("DISPLAY", ':' + screen.readLine().trimmed());
    windowManager.start("openbox", {"--sm-disable", "--startup", "echo ready"});
    windowManager.setReadChannel(QProcess::StandardOutput);
    if (!windowManager.waitForReadyRead(10000)) throw std::runtime_error("openbox did not start");
  }
  ~PrivateDisplay() {
    for (QProcess* process : {&windowManager, &screen}) {
      process->kill();
      process->waitForFinished();
    }
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

 private:
  QProcess screen;
  QProcess windowManager;
};

QImage Photograph() {
  const std::vector<server::Photograph> library = server::StarterLibrary();
  QImage photograph;
  if (!library.empty()) photograph.load(QString::fromStdString(library.front().file.string()));
  if (photograph.isNull()) return NoisePicture();
  return photograph.scaled(NoisePicture().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

/// What one activity measured.
struct Activity {
  std::vector<double> costs;
  std::vector<double> intervals;
  int emptyFrames = 0;
  double seconds = 0;
  double processorMilliseconds = 0;
};

/// The window, the table's item in it and the frames that it presents.
class Stage {
 public:
  explicit Stage(const QImage& _picture) : picture(_picture) {
    window.setColor(Qt::black);
    view.setZ(-1);
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window, [this] { frameStart = Clock::now(); },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::beforeRenderPassRecording, &window, [this] { DrawFloor(); },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [this] { NoteFrame(); },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::sceneGraphInvalidated, &window, [this] { floorQuad.reset(); },
        Qt::DirectConnection);
  }

  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  void Open(QSize _size) {
    window.resize(_size);
    window.show();
    const auto start = Clock::now();
    while (!window.isExposed() || window.size() != _size) {
      if (Since(start) > 10000) throw std::runtime_error("The window does not open at its size");
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    view.setSize(window.size());
  }

  /// Runs table frames from a timer, as the app does, and `_step` before each of them; it returns
  /// false to stop.
  Activity Play(HeadlessTable& _table, const std::function<bool(int)>& _step) {
    floor = false;
    view.setVisible(true);
    record = {};
    const double processor = OwnProcessorSeconds();
    const auto start = Clock::now();
    int frame = 0;
    RunTimer([&] {
      if (!_step(frame++)) return false;
      _table.RunFrame();
      view.Show(_table.app.scene);
      return true;
    });
    record.seconds = Since(start) / 1000;
    record.processorMilliseconds = (OwnProcessorSeconds() - processor) * 1000;
    return std::move(record);
  }

  /// The times of frames that present nothing but the picture on one quad.
  std::vector<double> Floor() {
    floor = true;
    view.setVisible(false);
    record = {};
    int frame = 0;
    RunTimer([&] {
      window.update();
      return frame++ < FLOOR_FRAMES;
    });
    floor = false;
    return std::move(record.costs);
  }

  QImage Grab() { return window.grabWindow(); }

 private:
  void RunTimer(const std::function<bool()>& _frame) {
    // Lets a frame that is due be presented before the timer starts.
    QCoreApplication::processEvents();
    drawnBefore = view.DrawnFrames();
    lastTableFrame.reset();
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.callOnTimeout([&] {
      if (!_frame()) loop.quit();
    });
    timer.start(CAP_INTERVAL_MS);
    loop.exec();
  }

  void DrawFloor() {
    if (!floor) return;
    window.beginExternalCommands();
    if (!floorQuad) floorQuad.emplace(picture);
    // The window's pass may not have set its viewport yet.
    const QSize pixels = window.size() * window.effectiveDevicePixelRatio();
    QOpenGLContext::currentContext()->functions()->glViewport(0, 0, pixels.width(),
                                                              pixels.height());
    floorQuad->Draw();
    window.endExternalCommands();
  }

  void NoteFrame() {
    const auto now = Clock::now();
    const double cost = std::chrono::duration<double, std::milli>(now - frameStart).count();
    if (floor) {
      record.costs.push_back(cost);
      return;
    }
    const int drawn = view.DrawnFrames();
    if (std::exchange(drawnBefore, drawn) == drawn) {
      // Before the first table frame, the window shows the table's item again after the floor.
      if (lastTableFrame) ++record.emptyFrames;
      return;
    }
    record.costs.push_back(cost);
    if (lastTableFrame) {
      record.intervals.push_back(
          std::chrono::duration<double, std::milli>(now - *lastTableFrame).count());
    }
    lastTableFrame = now;
  }

  const QImage picture;
  /// It needs the window's context, so the window lets it go when it closes.
  std::optional<FloorQuad> floorQuad;
  QQuickWindow window;
  TableView view{window.contentItem()};
  bool floor = false;
  Clock::time_point frameStart;
  std::optional<Clock::time_point> lastTableFrame;
  int drawnBefore = 0;
  Activity record;
};

/// A newly scattered table that has come to rest, at one rung of the quality ladder.
void Reset(HeadlessTable& _table, QSize _size, int _rung, const QImage& _picture) {
  _table.app.device.screenSize = _size;
  _table.quality.autoQuality = true;
  _table.Build(GRID, 1, _picture);
  _table.RunFor(1);
  _table.quality.autoQuality = false;
  _table.quality.MaximumQuality();
  for (int step = 0; step < _rung; ++step) _table.quality.DecreaseQuality();
}

Piece& Grouped(HeadlessTable& _table) {
  Piece& leader = *_table.grid.PlaceToPiece(GRID / 2);
  for (const Piece* piece : std::span(_table.grid.Pieces()).first(DRAGGED_PIECES))
    MergeGroups(leader, *piece);
  leader.position = {0, 0, PLACED_LEVEL};
  _table.RunFor(1);
  return leader;
}

/// Moves the pointer round a circle about the middle of the view.
void Circle(HeadlessTable& _table, int _frame) {
  const glm::vec2 screen = _table.app.scene.camera.viewport;
  _table.app.input.MovePointer(
      screen / 2.0F + glm::vec2(Rotation(static_cast<float>(_frame) * 4) * (screen / 6.0F)));
}

class Bench {
 public:
  Bench() : picture(Photograph()), stage(picture) {
    Log::Redirect([](Log::Level _level, std::string_view _line) {
      if (_level >= Log::Level::Warning) fmt::print(stderr, "{}\n", _line);
    });
  }

  Figures Run() {
    Figures figures;
    for (const QSize size : SIZES) {
      stage.Open(size);
      prefix = std::to_string(size.height()) + '_';
      floors.clear();
      Figures sized;
      for (int rung = 0; rung < RUNGS; ++rung) Measure(size, rung, sized);
      figures.emplace_back(prefix + "floor_ms", Median(floors));
      figures.insert(figures.end(), sized.begin(), sized.end());
    }
    return figures;
  }

  /// Writes what the table looks like at each rung into a folder: half solved, from close by over
  /// the loose pieces and over the edge of the solved part, as it opens, and the whole of it.
  void Screenshots(const QDir& _folder) {
    for (const QSize size : SIZES) {
      stage.Open(size);
      for (int rung = 0; rung < RUNGS; ++rung) {
        Reset(table, size, rung, picture);
        for (Piece* piece : table.grid.Pieces()) {
          if (piece->place.y <= GRID.y / 2 && piece->place.x <= GRID.x * 2 / 3)
            table.board.PlacePiece(*piece);
        }
        // And one loose piece on a wrong cell beside them.
        Piece& stray = *table.grid.PlaceToPiece(GRID - 1);
        stray.position = table.grid.PiecePosition({GRID.x * 2 / 3 + 4, GRID.y / 2 + 3});
        const glm::vec3 loose = Topmost().front()->position;
        const glm::vec3 edge = table.grid.PlaceToPiece({GRID.x * 2 / 3, GRID.y / 2})->position;
        const float near = table.camera.ClampZoomDistance(0) * 2;
        // As the table opens, where the suite plays.
        const float opening = table.camera.ZoomDistance();
        for (const auto& [name, spot, distance] :
             {std::tuple("loose", loose, near), std::tuple("edge", edge, near),
              std::tuple("opening", glm::vec3(), opening),
              std::tuple("whole", glm::vec3(), TableCamera::MAX_CAMERA_ZOOM_DIST)}) {
          table.camera.ZoomTo(distance);
          table.camera.PositionCamera(spot);
          table.RunFor(1);
          stage.Play(table, [](int _frame) { return _frame < SHOT_FRAMES; });
          stage.Grab().save(
              _folder.filePath(QString("%1-%2-rung%3.png").arg(name).arg(size.height()).arg(rung)));
        }
      }
    }
  }

 private:
  void Measure(QSize _size, int _rung, Figures& _figures) {
    const bool start = _rung == 0;
    const int frames = start ? FRAMES_AT_START : FRAMES_ON_THE_LADDER;
    const std::string name = start ? prefix : prefix + "r" + std::to_string(_rung) + '_';
    const auto upTo = [frames](int _frame) { return _frame < frames; };
    Activity play;
    // The floor is measured just before and just after, so that whatever else the machine is doing
    // weighs on both alike.
    const auto report = [&](const std::string& _activity, const std::function<Activity()>& _run) {
      std::vector<double> local = stage.Floor();
      const Activity measured = _run();
      const std::vector<double> after = stage.Floor();
      local.insert(local.end(), after.begin(), after.end());
      floors.insert(floors.end(), local.begin(), local.end());
      Summarise(name + _activity, measured, Median(local), start, _figures);
      play.emptyFrames += measured.emptyFrames;
      play.seconds += measured.seconds;
      play.processorMilliseconds += measured.processorMilliseconds;
    };

    // Back and forth, so that the view stays over the pieces.
    const auto panning = [&](int _frames) {
      return [&, _frames](int _frame) {
        const bool right = _frame / (_frames / 2) % 2 == 0;
        table.app.input.SetKey(Key::D, right);
        table.app.input.SetKey(Key::A, !right);
        return _frame < _frames;
      };
    };
    Reset(table, _size, _rung, picture);
    if (start) {
      const Activity opening = stage.Play(table, panning(OPENING_FRAMES));
      table.app.input.ReleaseAll();
      if (opening.costs.size() > 1) {
        _figures.emplace_back(name + "opening_first_cost_ms", opening.costs.front());
        _figures.emplace_back(name + "opening_cost_max_after_first_ms",
                              *std::ranges::max_element(std::span(opening.costs).subspan(1)));
      }
    }
    report("pan", [&] { return stage.Play(table, panning(frames)); });
    table.app.input.ReleaseAll();

    PickUpALoosePiece();
    // A held piece or group goes round in circles, as a player looks for its place.
    const auto circling = [&](int _frame) {
      Circle(table, _frame);
      return upTo(_frame);
    };
    report("drag", [&] { return stage.Play(table, circling); });
    table.player.Drop();
    table.RunFor(1);

    table.marker.DisplayMarker(table.camera.GetCameraTargetWorldPoint());
    table.RunFor(0.1);
    table.sorter.SortEdgesToMarker(std::nullopt);
    table.marker.HideMarker();
    report("sort", [&] { return stage.Play(table, upTo); });
    ComeToRest();
    stage.Play(table, [](int _frame) { return _frame < 2; });
    const auto idleStart = Clock::now();
    const double idleMs = (start ? IDLE_SECONDS : IDLE_SECONDS / 5) * 1000;
    const Activity idle = stage.Play(table, [&](int) { return Since(idleStart) < idleMs; });
    // The table is at rest, so whatever is presented now shows nothing new.
    const auto tableFrames = static_cast<double>(idle.costs.size());
    _figures.emplace_back(name + "idle_empty_frames_per_s",
                          (idle.emptyFrames + tableFrames) / idle.seconds);
    _figures.emplace_back(name + "idle_table_frames_per_s", tableFrames / idle.seconds);
    _figures.emplace_back(name + "idle_cpu_share",
                          idle.processorMilliseconds / 1000 / idle.seconds);

    Piece& leader = Grouped(table);
    if (!table.player.PickUp(leader.name)) throw std::runtime_error("The group was not picked up");
    report("drag_group", [&] { return stage.Play(table, circling); });
    table.player.Drop();

    for (Piece* piece : table.grid.Pieces()) table.board.PlacePiece(*piece);
    table.camera.PositionCamera({});
    table.RunFor(1);
    report("finished", [&] {
      return stage.Play(table, [&](int _frame) {
        // The picture fades in over the pieces and grows a little, as when a puzzle is finished.
        const float share = static_cast<float>(_frame) / static_cast<float>(frames);
        table.app.scene.finishedImage = {
            .size = table.app.scene.board.size * FINISHED_IMAGE_SCALE * (1 + 0.15F * share),
            .level = FINISHED_IMAGE_LEVEL,
            .alpha = std::min(1.0F, 2 * share)};
        return upTo(_frame);
      });
    });
    table.app.scene.finishedImage.reset();

    _figures.emplace_back(name + "play_empty_frames_per_s", play.emptyFrames / play.seconds);
    _figures.emplace_back(name + "play_cpu_share",
                          play.processorMilliseconds / 1000 / play.seconds);
  }

  void ComeToRest() {
    double still = 0;
    for (double time = 0; still < REST_SECONDS; time += table.frameSeconds) {
      if (time > LONGEST_SETTLING_SECONDS)
        throw std::runtime_error("The table does not come to rest");
      const std::vector<ScenePiece> before = table.app.scene.pieces;
      table.RunFrame();
      still = table.app.scene.pieces == before ? still + table.frameSeconds : 0;
    }
  }

  /// Highest first.
  [[nodiscard]] std::vector<Piece*> Topmost() const {
    std::vector<Piece*> pieces(table.grid.Pieces().begin(), table.grid.Pieces().end());
    std::ranges::sort(pieces, std::greater(),
                      [](const Piece* _piece) { return _piece->position.z; });
    return pieces;
  }

  /// Among the topmost, which nothing covers.
  void PickUpALoosePiece() {
    for (const Piece* piece : Topmost() | std::views::take(20)) {
      if (table.player.PickUp(piece->name)) return;
    }
    throw std::runtime_error("No piece was picked up");
  }

  static void Summarise(const std::string& _name, const Activity& _activity, double _floor,
                        bool _full, Figures& _figures) {
    const double costP50 = Percentile(_activity.costs, 0.5);
    const double costP90 = Percentile(_activity.costs, 0.9);
    if (_full) {
      _figures.emplace_back(_name + "_cost_p50_ms", costP50);
      _figures.emplace_back(_name + "_cost_p90_ms", costP90);
    }
    _figures.emplace_back(_name + "_cost_p50_over_floor", costP50 / _floor);
    _figures.emplace_back(_name + "_cost_p90_over_floor", costP90 / _floor);
    _figures.emplace_back(_name + "_interval_p50_over_cap",
                          Percentile(_activity.intervals, 0.5) / CAP_MS);
    _figures.emplace_back(_name + "_interval_p90_over_cap",
                          Percentile(_activity.intervals, 0.9) / CAP_MS);
  }

  const QImage picture;
  HeadlessTable table;
  Stage stage;
  std::string prefix;
  std::vector<double> floors;
};

}  // namespace

Figures WindowBench(int& _argc, char** _argv) {
  const PrivateDisplay display;
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("QSG_RENDER_LOOP", "basic");
  TableView::ChooseGraphicsApi();
  const QGuiApplication application(_argc, _argv);
  Bench bench;
  const QString shots = qEnvironmentVariable("PIECEMEAL_SCREENSHOTS");
  if (!shots.isEmpty()) {
    QDir().mkpath(shots);
    bench.Screenshots(QDir(shots));
  }
  return bench.Run();
}

}  // namespace piecemeal

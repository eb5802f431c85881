#include "ui/sound/PulseOutput.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <thread>
#include <utility>

#include "ui/sound/SoundStream.h"

namespace omok {

namespace {

constexpr pa_sample_spec kSpec{PA_SAMPLE_FLOAT32NE, kSoundRate, kSoundChannels};

int toMs(std::uint32_t bytes) {
  return static_cast<int>(pa_bytes_to_usec(bytes, &kSpec) / 1000);
}

void put(pa_proplist* props, const char* key, const std::string& value) {
  if (!value.empty()) pa_proplist_sets(props, key, value.c_str());
}

// The server, its client and the stream live on the stream's own thread, which runs their main
// loop: nothing of libpulse is touched from two threads.
class PulseStream final : public SoundStream {
 public:
  PulseStream(StreamLabel label, RenderSound render, StreamEvents events, Buffering ask)
      : label_(std::move(label)),
        render_(std::move(render)),
        events_(std::move(events)),
        ask_(ask),
        loop_(pa_mainloop_new()) {}

  ~PulseStream() override {
    quit_ = true;
    if (loop_ != nullptr) pa_mainloop_wakeup(loop_);
    if (thread_.joinable()) thread_.join();
    if (loop_ != nullptr) pa_mainloop_free(loop_);
  }

  PulseStream(const PulseStream&) = delete;
  PulseStream& operator=(const PulseStream&) = delete;

  // Empty once the stream plays, else why it cannot.
  std::string start(bool& hung) {
    if (loop_ == nullptr) return "no memory for a sound server client";
    std::promise<std::string> opened;
    std::future<std::string> result = opened.get_future();
    thread_ = std::thread([this, p = std::move(opened)]() mutable { run(p); });
    std::string why = result.get();
    hung = hung_;
    return why;
  }

  const char* driver() const override { return "pulseaudio"; }
  Buffering buffering() const override { return buffering_; }

 private:
  void run(std::promise<std::string>& opened) {
    const std::string why = connect();
    opened.set_value(why);
    if (why.empty()) {
      while (!quit_ && !gone() && pa_mainloop_iterate(loop_, 1, nullptr) >= 0) {
      }
      if (!quit_ && events_.lost) events_.lost();
    }
    disconnect();
  }

  // The server ended the stream or the connection, or went away.
  bool gone() const {
    return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) ||
           !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_));
  }

  // Runs the loop for a moment at most; false when it has ended.
  bool iterateBriefly() {
    if (pa_mainloop_prepare(loop_, kAbandonCheckMs * 1000) < 0 || pa_mainloop_poll(loop_) < 0) return false;
    return pa_mainloop_dispatch(loop_) >= 0;
  }

  // Runs the loop until `ready` holds; false when the connection failed, a stop came, the opener
  // gave up or the server left it unanswered for kServerAnswerMs (then `hung_`).
  template <typename Ready, typename Good>
  bool await(Ready ready, Good good) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kServerAnswerMs);
    while (!ready()) {
      if (!good() || quit_ || (events_.abandon && events_.abandon())) return false;
      if (std::chrono::steady_clock::now() >= deadline) {
        hung_ = true;
        return false;
      }
      if (!iterateBriefly()) return false;
    }
    return true;
  }

  std::string unanswered() const { return hung_ ? "it does not answer" : serverError(); }

  std::string serverError() const { return pa_strerror(pa_context_errno(context_)); }

  std::string connect() {
    pa_proplist* props = pa_proplist_new();
    put(props, PA_PROP_APPLICATION_NAME, label_.application);
    put(props, PA_PROP_APPLICATION_ID, label_.applicationId);
    put(props, PA_PROP_APPLICATION_ICON_NAME, label_.iconName);
    context_ = pa_context_new_with_proplist(pa_mainloop_get_api(loop_), label_.application.c_str(), props);
    pa_proplist_free(props);
    if (context_ == nullptr) return "no memory for a sound server client";
    // A desktop starts its sound server itself; the game only joins one.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return serverError();
    if (!await([this] { return pa_context_get_state(context_) == PA_CONTEXT_READY; },
               [this] { return PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)); }))
      return unanswered();

    props = pa_proplist_new();
    put(props, PA_PROP_MEDIA_NAME, label_.mediaName);
    put(props, PA_PROP_MEDIA_ROLE, label_.role);
    put(props, PA_PROP_MEDIA_ICON_NAME, label_.iconName);
    stream_ = pa_stream_new_with_proplist(context_, label_.mediaName.c_str(), &kSpec, nullptr, props);
    pa_proplist_free(props);
    if (stream_ == nullptr) return serverError();
    pa_stream_set_write_callback(stream_, &PulseStream::onWrite, this);
    // The server keeps what was asked for queued and may ask for as little as its request: for
    // the music it then asks for kServerRequestMs at a time, and both sides wake some twelve
    // times a second.
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(ask_.bufferMs * PA_USEC_PER_MSEC, &kSpec));
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(pa_usec_to_bytes(ask_.requestMs * PA_USEC_PER_MSEC, &kSpec));
    attr.fragsize = static_cast<std::uint32_t>(-1);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
      return serverError();
    if (!await([this] { return pa_stream_get_state(stream_) == PA_STREAM_READY; },
               [this] { return PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)); }))
      return unanswered();
    if (const pa_buffer_attr* got = pa_stream_get_buffer_attr(stream_))
      buffering_ = {toMs(got->tlength), toMs(got->minreq)};
    return {};
  }

  void disconnect() {
    if (stream_ != nullptr) {
      pa_stream_set_write_callback(stream_, nullptr, nullptr);
      pa_stream_disconnect(stream_);
      pa_stream_unref(stream_);
      stream_ = nullptr;
    }
    if (context_ != nullptr) {
      pa_context_disconnect(context_);
      pa_context_unref(context_);
      context_ = nullptr;
    }
  }

  // The server asks for `bytes`: rendered straight into its own buffer.
  static void onWrite(pa_stream* stream, std::size_t bytes, void* data) {
    auto* self = static_cast<PulseStream*>(data);
    constexpr std::size_t frameBytes = sizeof(float) * kSoundChannels;
    while (bytes >= frameBytes) {
      void* buffer = nullptr;
      std::size_t size = bytes;
      if (pa_stream_begin_write(stream, &buffer, &size) < 0 || buffer == nullptr) return;
      size -= size % frameBytes;
      if (size == 0) {
        pa_stream_cancel_write(stream);
        return;
      }
      self->render_(static_cast<float*>(buffer), size / frameBytes);
      if (pa_stream_write(stream, buffer, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
      bytes -= std::min(size, bytes);
    }
  }

  const StreamLabel label_;
  const RenderSound render_;
  const StreamEvents events_;
  const Buffering ask_;
  pa_mainloop* const loop_;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  Buffering buffering_;
  bool hung_ = false;  // set on the stream's thread before start() reads it
  std::atomic<bool> quit_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace

std::unique_ptr<SoundStream> openPulseStream(const StreamLabel& label, RenderSound render, std::string& why,
                                             const StreamEvents& events, bool* hung, Buffering ask) {
  auto stream = std::make_unique<PulseStream>(label, std::move(render), events, ask);
  bool unanswered = false;
  why = stream->start(unanswered);
  if (hung != nullptr) *hung = unanswered;
  if (!why.empty()) return nullptr;
  return stream;
}

}  // namespace omok

// How sharp the browser's drawing buffer can afford to be, learnt from the frames themselves.
// A fill-rate probe before the game starts guesses; the frames the game really draws decide. When
// frames come slower than a 60 Hz display's pace, the buffer's density steps down (and stays down
// only if that made them faster: a frame held up by its logic is not drawn faster in fewer pixels);
// when they keep the pace, it tries a step back up, waiting longer after each try that failed.
#pragma once

namespace platform {

class DensityGovernor {
 public:
  // Each step down draws about 0.72 times the pixels of the one above.
  static constexpr double kStep = 0.85;
  static constexpr int kMaxLevel = 8;
  static constexpr int kWindowFrames = 24;  // frames averaged into one judgement
  static constexpr int kSettleFrames = 8;   // frames left out after a change, while the new size settles

  // The most the page allows and the least worth drawing, in pixels per CSS pixel.
  void SetRange(double cap, double floor);
  // A frame begins at `now` (seconds): the time since the last one is that frame's cost. Stalls
  // (a hidden tab, a long load) are left out.
  void Frame(double now);
  double density() const;
  int level() const { return level_; }

 private:
  void Judge(double mean, double now);
  void Change(int by);

  double cap_ = 1, floor_ = 1;
  double last_ = -1;  // when the last frame began
  int maxLevel_ = 0;
  int level_ = 0;
  int frames_ = 0;
  double sum_ = 0;
  bool settling_ = true;  // the first frames after a change are not judged
  double beforeDown_ = 0; // the mean that made the last step down, to see whether it helped
  int downBy_ = 1;
  bool checkDown_ = false, checkUp_ = false;
  int goodWindows_ = 0;
  double noDownUntil_ = 0, noUpUntil_ = 0, upWait_ = 8, noGainWait_ = 2;
};

}  // namespace platform

// Check boxes: each item a bit of the value, toggled by Press.
#pragma once

#include "platform/tv/cluster.h"

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;

  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
};

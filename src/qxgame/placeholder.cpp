namespace qxgame {}

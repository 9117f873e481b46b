Command exited with non-zero status 1
203524 0.63 0.09

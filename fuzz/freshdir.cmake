# Empties the folder DIR (made when missing): a replay starts from the seeds alone.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

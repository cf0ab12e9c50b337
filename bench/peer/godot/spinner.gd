extends Node

var turns = 0


func _process(_delta):
    turns += 1
